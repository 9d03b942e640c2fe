#pragma once
// The camera the canvases are seen through. Canvases lay out in screen pixels, so for the
// UI camera world and screen points are the same point in x and y; it exists so game code
// converts through one named object, as it would with any camera.

#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class UiCamera : public UiBehaviour {
 public:
  const char* TypeName() const override { return "UiCamera"; }

  Vector3 WorldToScreenPoint(const Vector3& world) const { return {world.x, world.y, 0}; }
  Vector3 ScreenToWorldPoint(const Vector3& screen) const { return {screen.x, screen.y, 0}; }
};

// The camera is optional, as the UI camera maps screen to world one to one.
inline bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const UiCamera*,
                                               Vector2& localPoint) {
  return rect.ScreenPointToLocalPoint(screenPoint, localPoint);
}
inline bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const UiCamera*) {
  return rect.ContainsScreenPoint(screenPoint);
}
inline Vector2 WorldToScreenPoint(const UiCamera*, const Vector3& world) { return {world.x, world.y}; }

}  // namespace engine::ui
