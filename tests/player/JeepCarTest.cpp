// The three jeeps as shipped: each bursts into its parts with its effect, lies two seconds,
// then is hidden and put back together still and kinematic, ready to drive again.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "player/JeepCar.h"
#include "tests/support/GameSceneFixture.h"

namespace {

using engine::Vector3;

class JeepBurst : public game_test::GameSceneFixture, public ::testing::WithParamInterface<int> {};

TEST_P(JeepBurst, BurstsLiesTwoSecondsThenIsHiddenAndWholeAgain) {
  // The parameter picks the asset, so 2 loads Player/playerCar2. The burst runs on an instance,
  // not on the loaded object itself.
  engine::GameObject* t = engine::Resources::Load("Player/playerCar" + std::to_string(GetParam()));
  ASSERT_NE(t, nullptr);
  engine::GameObject* jeep = engine::Instantiate(*t);
  ASSERT_NE(jeep, nullptr);
  jeep->transform().SetPosition(Vector3{3, 0, 8});
  auto* car = jeep->GetComponent<JeepCar>();
  ASSERT_NE(car, nullptr);
  ASSERT_NE(car->fxObj, nullptr);
  EXPECT_FALSE(car->fxObj->activeSelf()) << "the burst effect waits for the burst";
  ASSERT_GE(car->rigidbodys.size(), 8u) << "body, hood, windshield, gun base, seat, gun and four wheels";
  for (engine::Rigidbody* b : car->rigidbodys) EXPECT_TRUE(b->isKinematic());

  // The effect must show at once, before any frame is stepped; the parts are checked only after
  // they have had time to fly.
  car->StartBoom();
  EXPECT_TRUE(car->fxObj->activeSelf());
  world.StepFrames(30, kFrame);
  int flung = 0;
  for (size_t i = 0; i < car->rigidbodys.size(); ++i) {
    EXPECT_FALSE(car->rigidbodys[i]->isKinematic()) << i;
    // pos holds each part's rest place in local space, at the same index as rigidbodys, so the
    // jeep standing at (3, 0, 8) does not count as movement.
    if (glm::distance(car->rigidbodys[i]->transform().localPosition(), car->pos[i]) > 0.1f) ++flung;
  }
  EXPECT_EQ(flung, static_cast<int>(car->rigidbodys.size()));
  // At 60 frames a second the 30 frames above are 0.5 s, so this reaches about 1.9 s, just short
  // of two; the 0.2 s stepped after the check crosses that mark.
  world.StepFrames(static_cast<int>(1.4f / kFrame), kFrame);
  EXPECT_TRUE(jeep->activeSelf()) << "the wreck lies two seconds";
  world.StepFrames(static_cast<int>(0.2f / kFrame), kFrame);
  EXPECT_FALSE(jeep->activeSelf());
  EXPECT_FALSE(car->isBursting());
  EXPECT_FALSE(car->fxObj->activeSelf());
  // Kinematic state, pose and both velocities must all be back, or a displaced part or leftover
  // motion would carry into the next drive.
  for (size_t i = 0; i < car->rigidbodys.size(); ++i) {
    const engine::Rigidbody* b = car->rigidbodys[i];
    EXPECT_TRUE(b->isKinematic()) << i;
    EXPECT_LT(glm::distance(b->transform().localPosition(), car->pos[i]), 1e-4f) << i;
    EXPECT_LT(engine::math::Angle(b->transform().localRotation(), car->rot[i]), 1e-2f) << i;
    EXPECT_EQ(b->velocity(), Vector3(0)) << i;
    EXPECT_EQ(b->angularVelocity(), Vector3(0)) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Jeeps, JeepBurst, ::testing::Values(0, 1, 2));

}  // namespace
