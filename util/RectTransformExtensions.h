#pragma once
// Anchor presets for UI rectangles: one call puts a rectangle's anchors on a corner, an edge
// centre, the middle, or stretches them along an edge, an axis or the whole parent.

#include "engine/ui/RectTransform.h"

enum class AnchorPresets {
  TopLeft = 0,
  TopCenter,
  TopRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  BottomLeft,
  BottomCenter,
  BottomRight,
  BottomStretch,
  VertStretchLeft,
  VertStretchRight,
  VertStretchCenter,
  HorStretchTop,
  HorStretchMiddle,
  HorStretchBottom,
  StretchAll = 16,
};

class RectTransformExtensions {
 public:
  // Sets the anchors from the preset and the anchored position to (offsetX, offsetY); the
  // size and pivot are left as they are.
  static void SetAnchor(engine::ui::RectTransform* rect, AnchorPresets preset, float offsetX = 0, float offsetY = 0);
};
