// The small moving props of vehicles: the helicopter's drop rope and the wheel, rotor and
// barrel spinners.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "player/CarRot.h"
#include "player/Rope.h"

namespace {

using engine::Vector3;
constexpr float kFrame = 1.0f / 60.0f;

class Props : public ::testing::Test {
 protected:
  // A rope of `segments` children, hidden as the helicopter carries it.
  Rope* MakeRope(int segments) {
    engine::GameObject* o = world.CreateObject("rope");
    o->SetActive(false);
    for (int k = 0; k < segments; ++k)
      world.CreateObject("seg" + std::to_string(k))->transform().SetParent(&o->transform(), false);
    return o->AddComponent<Rope>();
  }
  float Y(Rope* rope, int k) { return rope->transform().GetChild(k)->localPosition().y; }

  engine::World world;
};

TEST_F(Props, ARopeUnrollsFromItsLastSegmentAndEndsAboutASegmentLengthPerSegmentDown) {
  Rope* rope = MakeRope(5);
  // Scattered from an earlier drop: StartGen gathers every segment at the top first.
  rope->transform().GetChild(3)->SetLocalPosition({0, -9, 0});
  rope->StartGen();
  EXPECT_TRUE(rope->gameObject().activeSelf());
  EXPECT_EQ(rope->childcount, 5);
  EXPECT_EQ(Y(rope, 3), 0.0f);

  // The last segment starts 0.2 s in, the one before it 0.2 s later.
  world.StepFrames(13, kFrame);  // ~0.217 s
  EXPECT_LT(Y(rope, 4), 0.0f);
  EXPECT_EQ(Y(rope, 3), 0.0f);
  world.StepFrames(12, kFrame);  // ~0.417 s
  EXPECT_LT(Y(rope, 3), 0.0f);
  EXPECT_LT(Y(rope, 4), Y(rope, 3));

  world.StepFrames(60, kFrame);  // well past the 1 s it takes
  EXPECT_FALSE(rope->isUnrolling());
  EXPECT_EQ(Y(rope, 0), 0.0f);
  for (int k = 1; k < 5; ++k) {
    // k × 0.76 down, and a little more for the last frame's overshoot.
    EXPECT_LE(Y(rope, k), -0.76f * static_cast<float>(k) + 1e-4f) << "segment " << k;
    EXPECT_GT(Y(rope, k), -0.76f * static_cast<float>(k) - 0.76f * kFrame / 0.2f - 1e-4f) << "segment " << k;
  }
  const float end = Y(rope, 4);
  world.StepFrames(30, kFrame);
  EXPECT_EQ(Y(rope, 4), end);  // it stays unrolled

  rope->ResetHingeJoint();
  EXPECT_FALSE(rope->gameObject().activeSelf());
  // Lowered again, it starts from the top.
  rope->StartGen();
  EXPECT_EQ(Y(rope, 4), 0.0f);
  EXPECT_TRUE(rope->isUnrolling());
}

TEST_F(Props, HidingARopeMidwayStopsItAndTheNextDropStartsClean) {
  Rope* rope = MakeRope(5);
  rope->StartGen();
  world.StepFrames(30, kFrame);
  rope->ResetHingeJoint();
  EXPECT_FALSE(rope->isUnrolling());
  rope->StartGen();
  world.StepFrames(13, kFrame);
  EXPECT_LT(Y(rope, 4), 0.0f);
  EXPECT_EQ(Y(rope, 3), 0.0f);  // a fresh unrolling, not the old one carried on
}

TEST_F(Props, SpinnersTurnAtTheirRateAboutTheirOwnAxesAndWheelsOnlyWhileDriving) {
  engine::GameObject* wheelObj = world.CreateObject("wheel");
  wheelObj->transform().SetLocalRotation(engine::math::Euler(0, 90, 0));  // its axle across the car
  auto* wheel = wheelObj->AddComponent<CarRot>();
  auto* rotor = world.CreateObject("rotor")->AddComponent<FlyRot>();
  auto* barrel = world.CreateObject("barrel")->AddComponent<GunRot>();
  const engine::Quaternion wheelStart = wheelObj->transform().localRotation();

  world.StepFrames(6, 0.01f);
  EXPECT_LT(engine::math::Angle(wheelObj->transform().localRotation(), wheelStart), 1e-3f);  // parked
  wheel->isMove = true;
  world.Step(0.1f);
  // 100 degrees a second about its own x axis: 10 degrees on top of the yaw it had.
  const engine::Quaternion expected = wheelStart * engine::math::Euler(10, 0, 0);
  EXPECT_LT(engine::math::Angle(wheelObj->transform().localRotation(), expected), 0.01f);

  EXPECT_NEAR(engine::math::Angle(rotor->transform().localRotation(), engine::math::Euler(0, 1000 * 0.16f, 0)), 0,
              0.01f);
  EXPECT_NEAR(engine::math::Angle(barrel->transform().localRotation(), engine::math::Euler(0, 100 * 0.16f, 0)), 0,
              0.01f);
}

}  // namespace
