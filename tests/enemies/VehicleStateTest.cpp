// Armed vehicles at work: the missile car and the gunship go to their firing point and fire
// one missile per idle time plus wind-up, the gunship turning to the player on the way in
// and swaying once badly hit; the jeep gunner takes its seat and fires timed bursts.

#include <algorithm>

#include "ai/CarGunState.h"
#include "ai/CopterGunState.h"
#include "ai/JeepState.h"
#include "enemies/EnemyCarWithGun.h"
#include "enemies/EnemyCopterWithGun.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "player/CarRot.h"
#include "tests/enemies/VehicleFixture.h"

namespace enemy_test {
namespace {

using engine::Vector3;

// Degrees between the flattened forward of t and the flattened direction from t to p.
float HeadingError(const engine::Transform& t, const Vector3& p) {
  Vector3 f = t.forward(), d = p - t.position();
  f.y = d.y = 0;
  return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(f), glm::normalize(d)), -1.0f, 1.0f)));
}

class ArmedVehicles : public VehicleFixture {
 protected:
  // Steps until `done` holds, at most `seconds`; whether it did.
  template <class F>
  bool StepUntil(F done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      world.Step(kFrame);
    }
    return done();
  }
  static void ExpectEvery(const std::vector<float>& times, float first, float period, float slack) {
    ASSERT_GE(times.size(), 2u);
    EXPECT_NEAR(times[0], first, slack);
    for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], period, slack) << i;
  }
};

TEST_F(ArmedVehicles, TheMissileCarDrivesAtItsFixedSpeedStopsAndFiresOnePerIdleAndWindUp) {
  Boot();
  const Vector3 point{-4, 0, 30};
  auto* car =
      dynamic_cast<EnemyCarWithGun*>(Vehicle(701, gm->sceneObj[0]->transform().TransformPoint({-12, 0, 40}), &point));
  ASSERT_NE(car, nullptr);
  ASSERT_EQ(State(*car), StateID::CarGun);
  world.Step(kFrame);
  auto* state = StateOf<CarGunState>(*car);
  ASSERT_NE(state, nullptr);
  ASSERT_NE(car->agent, nullptr);
  EXPECT_FLOAT_EQ(car->agent->speed(), 4.0f);  // the monster row says 6
  EXPECT_LT(glm::distance(car->agent->destination(), Target(*car)), 1e-3f);
  ASSERT_FALSE(car->carRots.empty());
  EXPECT_TRUE(car->carRots[0]->isMove);
  gun->times.clear();

  ASSERT_TRUE(StepUntil([&] { return state->type == CarGunState::E_State::Idle; }, 20));
  const float arrived = Now();
  EXPECT_LT(glm::distance(car->transform().position(), Target(*car)), 1.0f);
  EXPECT_FLOAT_EQ(car->agent->speed(), 0.0f);
  EXPECT_FALSE(car->carRots[0]->isMove);
  EXPECT_TRUE(gun->times.empty());  // nothing on the way in

  StepSeconds(14);
  ASSERT_EQ(gun->times.size(), 3u);
  for (float& t : gun->times) t -= arrived;
  ExpectEvery(gun->times, 3 + 1.5f, 3 + 1.5f, 2.5f * kFrame);
  for (const Vector3& p : gun->points) EXPECT_LT(glm::distance(p, LookPoint()), 1e-3f);
}

TEST_F(ArmedVehicles, TheMissileCarKeepsItsCannonOnThePlayerButHoldsFireWhileTheFightIsOff) {
  Boot();
  auto* car = dynamic_cast<EnemyCarWithGun*>(Vehicle(701, {6, 0, 24}));  // no firing point: fights where it is
  ASSERT_NE(car, nullptr);
  ASSERT_NE(car->gunTs, nullptr);
  gm->isGameStart = false;
  StepSeconds(12);
  EXPECT_TRUE(gun->times.empty());
  const Vector3 to = glm::normalize(LookPoint() - car->gunTs->position());
  EXPECT_GT(glm::dot(car->gunTs->forward(), to), 0.9999f);

  gm->isGameStart = true;
  StepSeconds(5);
  EXPECT_EQ(gun->times.size(), 1u);
}

TEST_F(ArmedVehicles, TheGunshipFacesItsFlightThenTurnsToThePlayerNearItsPointAndFiresInRhythm) {
  Boot();
  const Vector3 point{0, 9, 30};
  Enemy* ship = Vehicle(901, gm->sceneObj[0]->transform().TransformPoint({30, 18, 70}), &point);
  ASSERT_NE(ship, nullptr);
  ASSERT_EQ(State(*ship), StateID::CopterGun);
  world.Step(kFrame);
  auto* state = StateOf<CopterGunState>(*ship);
  ASSERT_NE(state, nullptr);
  const Vector3 start = ship->transform().position();
  world.Step(kFrame);
  // A full step along the way, nose along the flight.
  EXPECT_NEAR(glm::distance(ship->transform().position(), start), 6 * kFrame, 1e-3f);
  EXPECT_GT(glm::dot(ship->transform().forward(), glm::normalize(Vector3{state->dir.x, 0, state->dir.z})), 0.9999f);
  EXPECT_FALSE(state->isRot);

  ASSERT_TRUE(StepUntil([&] { return state->isRot; }, 30));
  EXPECT_LT(glm::distance(ship->transform().position(), Target(*ship)), 5.0f);
  ASSERT_TRUE(StepUntil([&] { return state->type == CopterGunState::E_State::Idle; }, 5));
  const float arrived = Now();
  gun->times.clear();
  StepSeconds(10);
  EXPECT_LT(HeadingError(ship->transform(), LookPoint()), 1.0f);  // turned round to the player
  ASSERT_EQ(gun->times.size(), 2u);
  for (float& t : gun->times) t -= arrived;
  ExpectEvery(gun->times, 4.5f, 4.5f, 2.5f * kFrame);
}

TEST_F(ArmedVehicles, AGunshipsLongFrameEndsAtItsPointNotPastIt) {
  Boot();
  const Vector3 point{0, 9, 30};
  Enemy* ship = Vehicle(901, gm->sceneObj[0]->transform().TransformPoint({0, 9, 60}), &point);
  ASSERT_NE(ship, nullptr);
  world.Step(kFrame);
  auto* state = StateOf<CopterGunState>(*ship);
  ASSERT_NE(state, nullptr);
  ASSERT_GT(glm::distance(ship->transform().position(), Target(*ship)), 25.0f);
  // One 10 s frame (the world cuts a frame at a tenth of a second; scaled time is not cut):
  // 60 units at the gunship's speed, twice the way left.
  const float scale = world.time().timeScale;
  world.time().timeScale = 100;
  world.Step(0.1f);
  world.time().timeScale = scale;
  ASSERT_NEAR(world.time().deltaTime, 10, 1e-3f);
  EXPECT_LT(glm::distance(ship->transform().position(), Target(*ship)), 1e-3f);
  EXPECT_EQ(state->type, CopterGunState::E_State::Idle);
}

TEST_F(ArmedVehicles, ABadlyHitGunshipSwaysBetweenTwoDegreesEitherSide) {
  Boot();
  auto* ship = dynamic_cast<EnemyCopterWithGun*>(Vehicle(901, {0, 12, 40}));
  ASSERT_NE(ship, nullptr);
  ASSERT_NE(ship->ModelObj, nullptr);
  StepSeconds(1);
  const auto yaw = [&] {
    const float y = engine::math::EulerAngles(ship->ModelObj->transform().localRotation()).y;
    return y >= 180 ? y - 360 : y;
  };
  EXPECT_NEAR(yaw(), 0, 1e-3f);  // steady while whole
  ship->blackBoard->hp = ship->blackBoard->maxhp / 5;
  ship->OnHit();
  float low = 0, high = 0;
  for (int i = 0; i < 300; ++i) {
    world.Step(kFrame);
    low = std::min(low, yaw());
    high = std::max(high, yaw());
  }
  EXPECT_GT(high, 1.4f);
  EXPECT_LE(high, 2.01f);
  EXPECT_LT(low, -1.4f);
  EXPECT_GE(low, -2.01f);
}

struct JeepCase {
  int id;
  int jeepIndex;
  float burst;     // attackTypeParameter
  float interval;  // of its bullet row
};

class JeepBursts : public ArmedVehicles, public ::testing::WithParamInterface<JeepCase> {};

TEST_P(JeepBursts, SeatedOnTheLevelsJeepFirstBurstAfterTwoExtraSecondsThenBurstsOnTime) {
  const JeepCase c = GetParam();
  Boot();
  Enemy* jeep = Vehicle(c.id, {4, 0, 26});
  ASSERT_NE(jeep, nullptr);
  ASSERT_EQ(State(*jeep), StateID::Jeep);
  const float entered = Now();
  EXPECT_EQ(gm->jeepIndex, c.jeepIndex);
  ASSERT_NE(gm->jeepObj, nullptr);
  EXPECT_EQ(gm->jeepObj, gm->jeepObjArry[c.jeepIndex - 1]);
  EXPECT_TRUE(gm->jeepObj->activeSelf());
  EXPECT_LT(glm::distance(gm->jeepObj->transform().position(), jeep->transform().position()), 1e-3f);
  EXPECT_LT(HeadingError(jeep->transform(), LookPoint()), 0.5f);
  const engine::Quaternion seated = jeep->transform().rotation();
  // The gun mounted on it: the first jeep's sits further back and tilted up for its gunner.
  ASSERT_NE(gm->jeepFakeGunObj, nullptr);
  const engine::Transform& mount = gm->jeepFakeGunObj->transform();
  const Vector3 seat = c.jeepIndex == 1 ? Vector3{0, 2.34f, -0.48f} : HelpUtil::deepDelta[c.jeepIndex - 1];
  EXPECT_LT(glm::distance(mount.localPosition(), seat), 1e-4f);
  EXPECT_NEAR(engine::math::EulerAngles(mount.localRotation()).x, c.jeepIndex == 1 ? 10 : 0, 1e-2f);

  StepSeconds(2 + 2 + 1 + c.burst + 2 + 1 + 0.5f);
  ASSERT_FALSE(gun->times.empty());
  for (float& t : gun->times) t -= entered;
  // Wait standbyTime + 2, wind up readyAttackTime, then the first shot at once.
  EXPECT_NEAR(gun->times[0], 2 + 2 + 1, 4 * kFrame);
  std::vector<float> first, second;
  for (float t : gun->times) (t < gun->times[0] + c.burst + 0.5f ? first : second).push_back(t);
  for (size_t i = 1; i < first.size(); ++i) {
    EXPECT_GT(first[i] - first[i - 1], c.interval) << i;
    EXPECT_LE(first[i] - first[i - 1], c.interval + kFrame + 1e-4f) << i;
  }
  EXPECT_LE(first.back() - first.front(), c.burst + kFrame);
  EXPECT_GT(first.back() - first.front(), c.burst - c.interval - kFrame);
  // Later waits are standbyTime alone: burst, 2 s, 1 s wind-up.
  ASSERT_FALSE(second.empty());
  EXPECT_NEAR(second[0] - first[0], c.burst + 2 + 1, 4 * kFrame);
  EXPECT_LT(engine::math::Angle(jeep->transform().rotation(), seated), 0.1f);  // it never turns
}

INSTANTIATE_TEST_SUITE_P(Jeeps, JeepBursts,
                         ::testing::Values(JeepCase{501, 1, 2, 0.1f}, JeepCase{502, 2, 2, 0.12f},
                                           JeepCase{503, 3, 3, 0.15f}),
                         [](const auto& info) { return std::to_string(info.param.id); });

}  // namespace
}  // namespace enemy_test

namespace enemy_test {
namespace {

TEST_F(ArmedVehicles, AMissileCarHitOnItsWayInDrivesOnAndOneDestroyedThereStopsWhereItWasHit) {
  Boot();
  const Vector3 point{-4, 0, 30};
  auto* car =
      dynamic_cast<EnemyCarWithGun*>(Vehicle(701, gm->sceneObj[0]->transform().TransformPoint({-12, 0, 40}), &point));
  ASSERT_NE(car, nullptr);
  StepSeconds(0.5f);
  car->OnProjectileHit(Bullet(), false);  // a graze: still on its way
  const Vector3 grazed = car->transform().position();
  StepSeconds(0.5f);
  EXPECT_GT(glm::distance(car->transform().position(), grazed), 1.0f);
  EXPECT_EQ(StateOf<CarGunState>(*car)->type, CarGunState::E_State::Move);

  for (int i = 0; i < 100 && !car->blackBoard->isDeath; ++i) car->OnProjectileHit(Player401(), false);
  world.Step(kFrame);
  ASSERT_EQ(State(*car), StateID::Death);
  const Vector3 wreck = car->transform().position();
  StepSeconds(1.5f);
  EXPECT_LT(glm::distance(car->transform().position(), wreck), 1e-3f);
  EXPECT_FALSE(car->carRots[0]->isMove);
}

}  // namespace
}  // namespace enemy_test
