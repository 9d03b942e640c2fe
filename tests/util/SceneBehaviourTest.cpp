/*
 * Runs two layout behaviours against a 720x1280 reference: one stretches a background when it is
 * activated, the other moves an object on its first frames. Each row gets a fresh world, so both
 * act once per screen size. The last test looks both up by name in the component registry and adds
 * them through it.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/DeviceInfo.h"
#include "engine/resources/ComponentRegistry.h"
#include "util/AdjustPosition.h"
#include "util/FitScaleBg.h"
#include "util/UtilTypes.h"

namespace {

TEST(FitScaleBgTest, BackgroundCoversTallerAndWiderScreens) {
  struct Case {
    int width, height;
    engine::Vector3 scale;  // from an authored scale of (2, 3, 5)
  };
  // Just one axis grows, by the ratio of the screen's shape to 9:16, and z becomes 1 whatever it
  // was. For 1536x2048: 0.5625 * 2048 = 1152, and 1536 / 1152 = 1.3333.
  const Case cases[] = {
      {720, 1280, {2, 3, 1}},                // the reference 9:16
      {1080, 2340, {2, 3 * 1.21875f, 1}},    // taller: 0.5625 * 2340 / 1080
      {1536, 2048, {2 * 1.3333334f, 3, 1}},  // wider: 1536 / (0.5625 * 2048)
      {1280, 720, {2 * 3.1604938f, 3, 1}},   // landscape window
  };
  for (const Case& c : cases) {
    engine::World world;
    world.Service<engine::DeviceInfo>().SetScreenSize(c.width, c.height);
    engine::GameObject* bg = world.CreateObject("bg");
    // Inactive while the component is added, so the scaling waits for SetActive(true).
    bg->SetActive(false);
    bg->transform().SetLocalScale({2, 3, 5});
    bg->AddComponent<FitScaleBg>();
    bg->SetActive(true);  // created: scaled once
    const engine::Vector3 s = bg->transform().localScale();
    EXPECT_NEAR(s.x, c.scale.x, 1e-4f) << c.width << "x" << c.height;
    EXPECT_NEAR(s.y, c.scale.y, 1e-4f) << c.width << "x" << c.height;
    EXPECT_EQ(s.z, 1) << c.width << "x" << c.height;
    world.StepFrames(2, 1 / 60.f);
    EXPECT_NEAR(bg->transform().localScale().x, c.scale.x, 1e-4f) << "only once";
  }
}

TEST(AdjustPositionTest, PositionFollowsTheCanvasHeightOrElseItsWidth) {
  struct Case {
    engine::Vector2 canvas;
    engine::Vector3 position;  // from (100, 200, 7)
  };
  // Height is compared with 1280 first. For 1000x1600, 1600 / 1280 = 1.25 lifts y from 200 to 250,
  // while x stays 100 although 1000 is wider than 720.
  const Case cases[] = {
      {{720, 1280}, {100, 200, 7}},
      {{720, 1560}, {100, 200 * 1.21875f, 7}},
      {{960, 1280}, {100 * 1.3333334f, 200, 7}},
      {{1000, 1600}, {100, 250, 7}},  // taller wins; the width is not looked at
  };
  for (const Case& c : cases) {
    AdjustPosition::SetCanvasSizeSource([&] { return c.canvas; });
    engine::World world;
    engine::GameObject* o = world.CreateObject("label");
    o->transform().SetLocalPosition({100, 200, 7});
    o->AddComponent<AdjustPosition>();
    EXPECT_EQ(o->transform().localPosition(), (engine::Vector3{100, 200, 7})) << "waits for Start";
    // Three frames, so a move repeated every frame would show: 250 would grow to 312.5.
    world.StepFrames(3, 1 / 60.f);
    const engine::Vector3 p = o->transform().localPosition();
    EXPECT_NEAR(p.x, c.position.x, 1e-3f) << c.canvas.x << "x" << c.canvas.y;
    EXPECT_NEAR(p.y, c.position.y, 1e-3f) << c.canvas.x << "x" << c.canvas.y;
    EXPECT_EQ(p.z, 7);
  }
  // The source is static and its lambda refers to the loop's row, so it must not outlive this
  // test.
  AdjustPosition::SetCanvasSizeSource({});
}

TEST(UtilTypesTest, TemplatesCanNameTheSceneBehaviours) {
  RegisterUtilTypes();
  engine::World world;
  engine::GameObject* o = world.CreateObject("bg");
  for (const char* name : {"FitScaleBg", "AdjustPosition"}) {
    const engine::ComponentType* type = engine::ComponentRegistry::Find(name);
    ASSERT_NE(type, nullptr) << name;
    EXPECT_STREQ(type->add(*o)->TypeName(), name);
  }
}

}  // namespace
