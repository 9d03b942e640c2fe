/*
 * Turns a preset into two anchor corners, given as fractions of the parent with (0, 0) at its
 * bottom left and (1, 1) at its top right, then writes them to the rectangle together with the
 * offset.
 */
#include "util/RectTransformExtensions.h"

namespace {

struct Anchors {
  engine::Vector2 min, max;
};

// Equal min and max pin the rectangle to one point; where they differ on an axis, it stretches
// along that axis. TopCenter gives (0.5, 1) twice, HorStretchTop gives (0, 1) and (1, 1).
Anchors AnchorsOf(AnchorPresets preset) {
  switch (preset) {
    case AnchorPresets::TopLeft:
      return {{0, 1}, {0, 1}};
    case AnchorPresets::TopCenter:
      return {{0.5f, 1}, {0.5f, 1}};
    case AnchorPresets::TopRight:
      return {{1, 1}, {1, 1}};
    case AnchorPresets::MiddleLeft:
      return {{0, 0.5f}, {0, 0.5f}};
    case AnchorPresets::MiddleCenter:
      return {{0.5f, 0.5f}, {0.5f, 0.5f}};
    case AnchorPresets::MiddleRight:
      return {{1, 0.5f}, {1, 0.5f}};
    case AnchorPresets::BottomLeft:
      return {{0, 0}, {0, 0}};
    case AnchorPresets::BottomCenter:
      return {{0.5f, 0}, {0.5f, 0}};
    case AnchorPresets::BottomRight:
      return {{1, 0}, {1, 0}};
    case AnchorPresets::BottomStretch:
    case AnchorPresets::HorStretchBottom:
      return {{0, 0}, {1, 0}};
    case AnchorPresets::VertStretchLeft:
      return {{0, 0}, {0, 1}};
    case AnchorPresets::VertStretchRight:
      return {{1, 0}, {1, 1}};
    case AnchorPresets::VertStretchCenter:
      return {{0.5f, 0}, {0.5f, 1}};
    case AnchorPresets::HorStretchTop:
      return {{0, 1}, {1, 1}};
    case AnchorPresets::HorStretchMiddle:
      return {{0, 0.5f}, {1, 0.5f}};
    case AnchorPresets::StretchAll:
      return {{0, 0}, {1, 1}};
  }
  // Reached only by a number cast to the enum that no enumerator has, such as 17; it reads as
  // MiddleCenter.
  return {{0.5f, 0.5f}, {0.5f, 0.5f}};
}

}  // namespace

void RectTransformExtensions::SetAnchor(engine::ui::RectTransform* rect, AnchorPresets preset, float offsetX,
                                        float offsetY) {
  if (!rect) return;
  const Anchors anchors = AnchorsOf(preset);
  rect->SetAnchorMin(anchors.min);
  rect->SetAnchorMax(anchors.max);
  rect->SetAnchoredPosition({offsetX, offsetY});
}
