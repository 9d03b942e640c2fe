/*
 * Checks SetAnchor on panels in a bare world with no parent. One table pairs six presets with the
 * anchor corners they must give, y counted upwards, so the top is 1. A second test feeds the
 * resulting anchors to ComputeRect to see what size they yield in a real parent.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "util/RectTransformExtensions.h"

namespace {

using engine::Vector2;

TEST(RectTransformExtensionsTest, PresetsPlaceTheAnchorsAndTheOffset) {
  struct Case {
    AnchorPresets preset;
    Vector2 min, max;
  };
  const Case cases[] = {
      {AnchorPresets::TopLeft, {0, 1}, {0, 1}},       {AnchorPresets::MiddleCenter, {0.5f, 0.5f}, {0.5f, 0.5f}},
      {AnchorPresets::BottomRight, {1, 0}, {1, 0}},   {AnchorPresets::VertStretchCenter, {0.5f, 0}, {0.5f, 1}},
      {AnchorPresets::HorStretchTop, {0, 1}, {1, 1}}, {AnchorPresets::StretchAll, {0, 0}, {1, 1}},
  };
  engine::World world;
  for (const Case& c : cases) {
    auto* rect = world.CreateObject("panel")->AddComponent<engine::ui::RectTransform>();
    // Differs from (12, 7), so the last check fails if SetAnchor leaves the old offset in place.
    rect->SetAnchoredPosition({30, -40});
    RectTransformExtensions::SetAnchor(rect, c.preset, 12, 7);
    EXPECT_EQ(rect->anchorMin(), c.min) << static_cast<int>(c.preset);
    EXPECT_EQ(rect->anchorMax(), c.max) << static_cast<int>(c.preset);
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{12, 7})) << static_cast<int>(c.preset);
  }
}

// The way dialogs use it: stretched over the whole parent with no offset, a rectangle with no
// size of its own covers its parent exactly.
TEST(RectTransformExtensionsTest, StretchAllCoversTheParent) {
  engine::World world;
  auto* rect = world.CreateObject("dialog")->AddComponent<engine::ui::RectTransform>();
  rect->SetAnchoredPosition({50, 50});
  rect->SetSizeDelta({0, 0});
  RectTransformExtensions::SetAnchor(rect, AnchorPresets::StretchAll, 0, 0);
  const engine::ui::Rect parent{0, 0, 720, 1280};
  // ComputeRect takes no anchored position, so the offset needs its own check below. Width is the
  // anchor span times the parent plus the size delta: (1 - 0) * 720 + 0 = 720.
  const engine::ui::Rect placed = engine::ui::RectTransform::ComputeRect(parent, rect->anchorMin(), rect->anchorMax(),
                                                                         rect->sizeDelta(), rect->pivot());
  EXPECT_EQ(placed.width, 720);
  EXPECT_EQ(placed.height, 1280);
  EXPECT_EQ(rect->anchoredPosition(), (Vector2{0, 0}));
}

}  // namespace
