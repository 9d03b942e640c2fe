// Geometry of filled images: bars and radial sweeps, in the rectangle's normalised space.

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/Image.h"

namespace engine::ui {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// A radial fill is swept in a "sector space" where the sweep's centre is the origin and the
// rectangle is [lo, hi]; u, v = s * scale + offset.
struct Sector {
  Vector2 scale, offset, lo, hi;
  float start;  // degrees, counter-clockwise from +x
  float sweep;  // full sweep in degrees
  float dir;    // +1 counter-clockwise, -1 clockwise
};

Sector SectorFor(FillMethod method, int origin, bool clockwise) {
  const float dir = clockwise ? -1.0f : 1.0f;
  if (method == FillMethod::Radial90) {
    static const Vector2 kOffset[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    static const float kFirst[4] = {0, -90, 180, 90};  // the quarter covered, counter-clockwise from here
    const int o = std::clamp(origin, 0, 3);
    const Vector2 off = kOffset[o];
    const float first = kFirst[o];
    return Sector{{1, 1}, off, -off, Vector2{1, 1} - off, clockwise ? first + 90 : first, 90, dir};
  }
  if (method == FillMethod::Radial180) {
    static const Sector kBase[4] = {
        {{0.5f, 1}, {0.5f, 0}, {-1, 0}, {1, 1}, 0, 180, 1},     // bottom edge, upper half
        {{1, 0.5f}, {0, 0.5f}, {0, -1}, {1, 1}, -90, 180, 1},   // left edge, right half
        {{0.5f, 1}, {0.5f, 1}, {-1, -1}, {1, 0}, 180, 180, 1},  // top edge, lower half
        {{1, 0.5f}, {1, 0.5f}, {-1, -1}, {0, 1}, 90, 180, 1},   // right edge, left half
    };
    Sector s = kBase[std::clamp(origin, 0, 3)];
    if (clockwise) s.start += 180;
    s.dir = dir;
    return s;
  }
  static const float kStart360[4] = {-90, 0, 90, 180};  // bottom, right, top, left
  return Sector{{0.5f, 0.5f}, {0.5f, 0.5f}, {-1, -1}, {1, 1}, kStart360[std::clamp(origin, 0, 3)], 360, dir};
}

// Where a ray from the sector centre at `degrees` leaves the rectangle.
Vector2 ExitPoint(const Sector& s, float degrees) {
  const Vector2 d{std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)};
  float t = std::numeric_limits<float>::max();
  for (int i = 0; i < 2; ++i) {
    if (d[i] > 1e-6f) t = std::min(t, s.hi[i] / d[i]);
    if (d[i] < -1e-6f) t = std::min(t, s.lo[i] / d[i]);
  }
  return d * t;
}

float Wrap360(float a) {
  a = std::fmod(a, 360.0f);
  return a < 0 ? a + 360.0f : a;
}

void AddQuad(FillGeometry& g, Vector2 lo, Vector2 hi) {
  const Vector2 v[6] = {lo, {lo.x, hi.y}, hi, lo, hi, {hi.x, lo.y}};
  for (const Vector2& p : v) g.vertices[static_cast<size_t>(g.count++)] = p;
}

}  // namespace

float FillGeometry::Area() const {
  float area = 0;
  for (int i = 0; i + 2 < count; i += 3) {
    const Vector2 a = vertices[static_cast<size_t>(i)], b = vertices[static_cast<size_t>(i + 1)],
                  c = vertices[static_cast<size_t>(i + 2)];
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

FillGeometry ComputeFill(FillMethod method, int origin, bool clockwise, float amount) {
  FillGeometry g;
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0) return g;
  switch (method) {
    case FillMethod::Horizontal:
      if (origin == 1) {
        AddQuad(g, {1 - amount, 0}, {1, 1});
      } else {
        AddQuad(g, {0, 0}, {amount, 1});
      }
      return g;
    case FillMethod::Vertical:
      if (origin == 1) {
        AddQuad(g, {0, 1 - amount}, {1, 1});
      } else {
        AddQuad(g, {0, 0}, {1, amount});
      }
      return g;
    default:
      break;
  }
  if (amount >= 1) {
    AddQuad(g, {0, 0}, {1, 1});
    return g;
  }

  // Radial: a fan from the centre through the start edge point, every corner the sweep
  // passes, and the end edge point.
  const Sector s = SectorFor(method, origin, clockwise);
  const float swept = s.sweep * amount;
  struct Boundary {
    float offset;
    Vector2 p;
  };
  Boundary pts[6];
  int n = 0;
  pts[n++] = {0, ExitPoint(s, s.start)};
  const Vector2 corners[4] = {s.lo, {s.hi.x, s.lo.y}, s.hi, {s.lo.x, s.hi.y}};
  for (const Vector2& c : corners) {
    if (glm::length(c) < 1e-6f) continue;  // the centre itself (radial 90)
    const float angle = std::atan2(c.y, c.x) / kDegToRad;
    const float offset = Wrap360(s.dir * (angle - s.start));
    if (offset > 1e-4f && offset < swept - 1e-4f) pts[n++] = {offset, c};
  }
  for (int i = 2; i < n; ++i)  // at most four corners: insertion sort by sweep offset
    for (int j = i; j > 1 && pts[j].offset < pts[j - 1].offset; --j) std::swap(pts[j], pts[j - 1]);
  pts[n++] = {swept, ExitPoint(s, s.start + s.dir * swept)};

  auto toUv = [&s](Vector2 p) { return p * s.scale + s.offset; };
  const Vector2 centre = toUv({0, 0});
  for (int i = 0; i + 1 < n; ++i) {
    g.vertices[static_cast<size_t>(g.count++)] = centre;
    g.vertices[static_cast<size_t>(g.count++)] = toUv(pts[i].p);
    g.vertices[static_cast<size_t>(g.count++)] = toUv(pts[i + 1].p);
  }
  return g;
}

}  // namespace engine::ui
