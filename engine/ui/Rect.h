#pragma once
// An axis-aligned rectangle in some 2-D space (a RectTransform's local space, screen pixels):
// x and y are its lower-left corner.

#include <algorithm>

#include "engine/math/Math.h"

namespace engine::ui {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  static Rect MinMax(Vector2 min, Vector2 max) { return Rect{min.x, min.y, max.x - min.x, max.y - min.y}; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  // Edges included, so a point on the border of two touching rectangles hits both.
  bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  bool Overlaps(const Rect& o) const { return o.x <= xMax() && o.xMax() >= x && o.y <= yMax() && o.yMax() >= y; }
  Rect Intersect(const Rect& o) const {
    const Vector2 lo = glm::max(min(), o.min());
    const Vector2 hi = glm::max(lo, glm::min(max(), o.max()));
    return MinMax(lo, hi);
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace engine::ui
