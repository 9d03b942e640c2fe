/*
 * Checks where rectangles land on screen, given anchors, pivot, position and size, on a canvas
 * laid out for a width of 720 units. Screen coordinates run upwards from the lower-left corner,
 * canvas coordinates from the centre, and the canvas scale factor turns units into pixels. Tests
 * change a placement or the screen, often run a frame with Step(), and compare the result with
 * numbers worked out by hand; where Step() is left out, the change has to count at once. Later
 * tests cover reparenting, world-space canvases and touches, which depend on the same layout.
 */
#include <cmath>
#include <functional>

#include "engine/ui/CanvasGroup.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

struct Screen {
  int width, height;
  float scale;  // expected pixels per canvas unit (matching the width)
};

// One placement, given either by anchoredPosition and sizeDelta or by the two offsets, with its
// result as a function of screen size and scale, so that a row serves both screens.
struct LayoutCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot;
  Vector2 anchoredPosition, sizeDelta;
  bool useOffsets;  // place with offsetMin / offsetMax instead
  Vector2 offsetMin, offsetMax;
  std::function<Rect(float w, float h, float s)> expected;  // screen pixels
};

const LayoutCase kCases[] = {
    {"centred",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {200, 100},
     false,
     {},
     {},
     [](float w, float h, float s) {
       // The pivot sits in the middle, so half the size goes to the left and half below. At 1080 x
       // 2340 and scale 1.5 this is {390, 1095, 300, 150}.
       return Rect{w / 2 - 100 * s, h / 2 - 50 * s, 200 * s, 100 * s};
     }},
    {"top-left corner",
     {0, 1},
     {0, 1},
     {0, 1},
     {20, -30},
     {100, 50},
     false,
     {},
     {},
     [](float, float h, float s) {
       // The pivot is the upper-left corner, 30 units down; the 50 units of height hang below it,
       // so the lower edge is 80 units under the top.
       return Rect{20 * s, h - 80 * s, 100 * s, 50 * s};
     }},
    {"right edge, middle",
     {1, 0.5f},
     {1, 0.5f},
     {1, 0.5f},
     {-5, 0},
     {60, 60},
     false,
     {},
     {},
     [](float w, float h, float s) {
       return Rect{w - 65 * s, h / 2 - 30 * s, 60 * s, 60 * s};
     }},
    {"stretched over all, by offsets",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {},
     {},
     true,
     {10, 20},
     {-30, -40},
     [](float w, float h, float s) {
       // The offsets are the distances of the corners from their anchors: the width loses 10 + 30,
       // the height 20 + 40, giving {10, 20, 680, 1220} on the 720 x 1280 screen.
       return Rect{10 * s, 20 * s, w - 40 * s, h - 60 * s};
     }},
    {"stretched along the bottom",
     {0, 0},
     {1, 0},
     {0.5f, 0},
     {0, 10},
     {-20, 80},
     false,
     {},
     {},
     [](float w, float, float s) {
       // Where the anchors are apart, sizeDelta is added to their distance: -20 leaves 10 units
       // free on either side. Vertically they coincide, so 80 is the height itself.
       return Rect{10 * s, 10 * s, w - 20 * s, 80 * s};
     }},
};

// The second screen is taller in proportion, 720 x 1560 units, so a mix-up of scale and anchor
// shows up.
const Screen kScreens[] = {{720, 1280, 1.0f}, {1080, 2340, 1.5f}};

class Layout : public UiFixture, public ::testing::WithParamInterface<Screen> {};

TEST_P(Layout, AnchoredAndStretchedRectanglesLandWhereTheirAnchorsSay) {
  const Screen screen = GetParam();
  device.SetScreenSize(screen.width, screen.height);
  std::vector<RectTransform*> rects;
  for (const LayoutCase& c : kCases) {
    RectTransform* rt = MakeRect(c.name, root(), c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta);
    if (c.useOffsets) {
      // Setting one offset keeps the opposite corner, so the two calls together fix the whole
      // rectangle.
      rt->SetOffsetMin(c.offsetMin);
      rt->SetOffsetMax(c.offsetMax);
    }
    rects.push_back(rt);
  }
  Step();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), screen.scale);
  for (size_t i = 0; i < rects.size(); ++i) {
    SCOPED_TRACE(kCases[i].name);
    ExpectRectNear(ScreenRect(*rects[i]), kCases[i].expected(static_cast<float>(screen.width),
                                                             static_cast<float>(screen.height), screen.scale));
  }
}

TEST_P(Layout, StretchedChildFollowsItsParentAndTheCanvasRootIsTheCanvasSize) {
  const Screen screen = GetParam();
  device.SetScreenSize(screen.width, screen.height);
  RectTransform* panel = MakeRect("panel", root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {400, 300});
  RectTransform* inner = MakeRect("inner", &panel->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  inner->SetOffsetMin({10, 10});
  inner->SetOffsetMax({-10, -20});
  Step();
  const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height), s = screen.scale;
  // From the screen centre the panel's lower-left corner is at (-200, -50) units; the offsets move
  // it to (-190, -40) and leave 400 - 20 by 300 - 30.
  ExpectRectNear(ScreenRect(*inner), Rect{w / 2 - 190 * s, h / 2 + (100 - 140) * s, 380 * s, 270 * s});
  EXPECT_NEAR(inner->rect().width, 380, 1e-3);

  // The root's upper offset is half the canvas, the size the menus lay out in.
  const Vector2 size = canvas->size();
  EXPECT_NEAR(size.x, 720, 1e-3);
  EXPECT_NEAR(size.y, h / s, 1e-3);
  const Vector2 upper = canvas->transform().gameObject().GetComponent<RectTransform>()->offsetMax();
  EXPECT_NEAR(2 * upper.x, size.x, 1e-3);
  EXPECT_NEAR(2 * upper.y, size.y, 1e-3);
  const Vector2 corner = canvas->ScreenToCanvasPoint({0, 0});
  EXPECT_NEAR(corner.x, -size.x / 2, 1e-3);
  EXPECT_NEAR(corner.y, -size.y / 2, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(TwoScreens, Layout, ::testing::ValuesIn(kScreens), [](const auto& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
});

TEST_F(UiFixture, ScreenResizeRelaysOutAndKeepsAMovedElementAtItsAnchor) {
  RectTransform* badge = MakeRect("badge", root(), {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50});
  Step();
  // A tween (or game code) moves the Transform: the move becomes part of the placement.
  badge->transform().SetLocalPosition(badge->transform().localPosition() + engine::Vector3{15, -5, 0});
  Step();
  EXPECT_NEAR(badge->anchoredPosition().x, 35, 1e-3);
  EXPECT_NEAR(badge->anchoredPosition().y, -35, 1e-3);

  device.SetScreenSize(1080, 2340);
  Step();
  // The lower edge is 35 + 50 = 85 units under the top: 2340 - 127.5 = 2212.5 pixels.
  ExpectRectNear(ScreenRect(*badge), Rect{35 * 1.5f, 2340 - 85 * 1.5f, 150, 75});
}

TEST_F(UiFixture, SettersMoveTheTransformAtOnceAndOffsetsAgreeWithSizeAndPosition) {
  RectTransform* rt = MakeRect("r", root(), {0, 0}, {0, 0}, {0.25f, 0.5f}, {100, 200}, {80, 40});
  // Pivot point = parent's lower-left (-360, -640) + anchoredPosition.
  EXPECT_NEAR(rt->transform().localPosition().x, -260, 1e-3);
  EXPECT_NEAR(rt->transform().localPosition().y, -440, 1e-3);
  // The pivot is a quarter into the width of 80, so the left edge lies 20 before it; half of the
  // height of 40 lies above it.
  EXPECT_NEAR(rt->offsetMin().x, 100 - 20, 1e-3);
  EXPECT_NEAR(rt->offsetMax().y, 200 + 20, 1e-3);
  rt->SetOffsetMax({200, 250});
  EXPECT_NEAR(rt->sizeDelta().x, 120, 1e-3);
  EXPECT_NEAR(rt->sizeDelta().y, 70, 1e-3);
  EXPECT_NEAR(rt->offsetMin().x, 80, 1e-3);  // the lower corner stays put
  EXPECT_NEAR(rt->offsetMin().y, 180, 1e-3);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 10);
  EXPECT_NEAR(rt->rect().width, 10, 1e-3);
}

TEST_F(UiFixture, ScaledAndRotatedRectanglesReportTheirTrueCorners) {
  RectTransform* rt = MakeRect("r", root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
  rt->transform().SetLocalScale({0.5f, 0.5f, 1});
  ExpectRectNear(ScreenRect(*rt), Rect{360 - 50, 640 - 25, 100, 50});
  // Back to full size: at half scale the turned rectangle would reach just 50 pixels up, and the
  // point 90 above the centre would miss.
  rt->transform().SetLocalScale({1, 1, 1});
  rt->transform().SetLocalEulerAngles({0, 0, 90});
  EXPECT_TRUE(rt->ContainsScreenPoint({360, 640 + 90}));  // the long side now points up
  EXPECT_FALSE(rt->ContainsScreenPoint({360 + 90, 640}));
}

struct ScaleCase {
  Vector2 screen;
  float match;
  float expected;
};

TEST(CanvasScale, BlendsWidthAndHeightInLogSpace) {
  // At 1080 x 1280 the width asks for 1.5 and the height for 1. Blending the logarithms half and
  // half gives the geometric mean, about 1.225, not 1.25. A screen of zero width falls back to 1.
  const ScaleCase cases[] = {
      {{1440, 2560}, 0.0f, 2.0f},
      {{1440, 2560}, 1.0f, 2.0f},
      {{1080, 1280}, 0.0f, 1.5f},
      {{1080, 1280}, 1.0f, 1.0f},
      {{1080, 1280}, 0.5f, std::sqrt(1.5f)},
      {{0, 1280}, 0.0f, 1.0f},
  };
  for (const ScaleCase& c : cases)
    EXPECT_NEAR(engine::ui::Canvas::ScaleFor(c.screen, {720, 1280}, c.match), c.expected, 1e-5)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

TEST_F(UiFixture, ReparentingKeepsThePlacementOrTheWorldPositionAsAsked) {
  // As large as the canvas, so moving it by 100 is the one thing that separates a corner of the
  // popup from the same corner of the root.
  RectTransform* popup = MakeRect("popup", root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {720, 1280});
  RectTransform* a = MakeRect("a", root(), {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50});
  RectTransform* b = MakeRect("b", root(), {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50});
  popup->SetAnchoredPosition({100, 0});  // its upper-right corner at (820, 1280) on screen
  Step();
  const Rect before = ScreenRect(*b);
  a->transform().SetParent(&popup->transform(), false);  // local kept: same anchors, new parent
  b->transform().SetParent(&popup->transform(), true);   // world kept
  Step();
  EXPECT_NEAR(a->anchoredPosition().x, -10, 1e-3);
  ExpectRectNear(ScreenRect(*a), Rect{820 - 60, 1280 - 60, 50, 50});
  ExpectRectNear(ScreenRect(*b), before);
}

TEST_F(UiFixture, WorldSpaceCanvasDrawsInTheSceneAndCatchesNoTouches) {
  GameObject* bar = world.CreateObject("HpProgress");
  auto* rt = bar->AddComponent<RectTransform>();
  auto* c = bar->AddComponent<engine::ui::Canvas>();
  c->SetRenderMode(engine::ui::RenderMode::WorldSpace);
  rt->SetSizeDelta({100, 10});
  // Shrinks 100 x 10 units to 1 x 0.1 in the world, so the lower-left vertex lies 0.5 and 0.05
  // from the centre.
  bar->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
  bar->AddComponent<engine::ui::Image>();
  bar->transform().SetPosition({5, 2, 30});  // over an enemy's head
  Step();
  EXPECT_NEAR(rt->rect().width, 100, 1e-4);  // its own size, not the screen's
  const auto& list = ui.BuildDrawList();
  ASSERT_EQ(list.items().size(), 1u);
  EXPECT_TRUE(list.items()[0].worldSpace);
  const engine::Vector3 lowerLeft = list.vertices()[list.items()[0].firstVertex].position;
  EXPECT_NEAR(lowerLeft.x, 5 - 0.5f, 1e-4);
  EXPECT_NEAR(lowerLeft.y, 2 - 0.05f, 1e-4);
  EXPECT_NEAR(lowerLeft.z, 30, 1e-4);
  EXPECT_EQ(ui.Raycast({5, 2}), nullptr);
}

// The layout of a touch comes after every change of the frame: a child stretched over its
// parent follows the parent's new size at once.
TEST_F(UiFixture, AParentsNewSizeReachesAStretchedChildForTheNextTouch) {
  RectTransform* panel = Place("panel", root(), Rect{100, 100, 200, 200});
  RectTransform* fill = MakeRect("fill", &panel->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  fill->gameObject().AddComponent<engine::ui::Image>();
  Step();
  EXPECT_EQ(ui.Raycast({250, 250}), &fill->gameObject());
  EXPECT_EQ(ui.Raycast({350, 250}), nullptr);
  // No Step() from here on: Raycast has to see the new layout by itself. The panel now reaches x =
  // 500, so 450 falls inside the stretched child; the panel has no graphic of its own to be hit.
  panel->SetSizeDelta({400, 200});
  EXPECT_EQ(ui.Raycast({450, 250}), &fill->gameObject());
  ExpectRectNear(ScreenRect(*fill), Rect{100, 100, 400, 200});
  panel->gameObject().SetActive(false);
  EXPECT_EQ(ui.Raycast({250, 250}), nullptr);
}

// The layout tells the UI parts of an object from its other components whatever their order
// and however their classes are put together.
TEST_F(UiFixture, UiPartsAreFoundAmongOtherComponents) {
  GameObject* o = world.CreateObject("mixed", root());
  o->SetLayer(engine::ui::kUiLayer);
  // The probe comes ahead of the RectTransform and the Image, so the layout cannot count on
  // finding its own parts first.
  o->AddComponent<EventProbe>()->log = &log;
  auto* rt = o->AddComponent<RectTransform>();
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({0, 0});
  rt->SetPivot({0, 0});
  rt->SetSizeDelta({100, 100});
  rt->SetAnchoredPosition({10, 10});
  o->AddComponent<engine::ui::Image>();
  Tap({50, 50});
  EXPECT_EQ(log, (std::vector<std::string>{"mixed down", "mixed up", "mixed click"}));
  auto* group = o->AddComponent<engine::ui::CanvasGroup>();
  group->SetBlocksRaycasts(false);
  EXPECT_EQ(ui.Raycast({50, 50}), nullptr);
  // A disabled group has no say, so the image catches touches again.
  group->SetEnabled(false);
  EXPECT_EQ(ui.Raycast({50, 50}), o);
}

}  // namespace
}  // namespace uitest
