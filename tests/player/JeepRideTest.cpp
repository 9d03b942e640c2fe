// Jeep levels on the move: once a segment is cleared the jeep carries the soldier, in his seat,
// along the run to the next segment in the run's time (out of the fight, as a run on foot),
// and parks there square to the new field, where he fights from his seat again.

#include <algorithm>
#include <cmath>

#include "engine/core/Messages.h"
#include "level/GameMode.h"
#include "player/PlayerBump.h"
#include "tests/player/ThumbBot.h"
#include "weapons/WeaponBase.h"

namespace player_test {
namespace {

using engine::Vector2;
using engine::Vector3;
namespace math = engine::math;

class JeepRide : public ThumbBotFixture {
 protected:
  // A jeep level started with the menu's Play, its first segment cleared by force until the
  // jeep sets off.
  void RideOut(int level) {
    BootLevel(level);
    ASSERT_TRUE(gm->isJeepLevel);
    PressPlay();
    ASSERT_EQ(player->State, E_PlayerState::Third);
    parked = gm->jeepObj->transform().position();
    for (int frame = 0; frame < 60 * 120 && !player->isRiding; ++frame) {
      for (Enemy* e : gm->enemyManager->enemyList)
        for (int i = 0; i < 100 && e->blackBoard && !e->blackBoard->isDeath; ++i)
          e->OnProjectileHit(Shot(static_cast<E_ProjectileType>(401), 1401), false);
      world.Step(kFrame);
    }
    ASSERT_TRUE(player->isRiding) << "the jeep sets off once the first segment is clear";
  }
  // The seat behind the jeep's gun mount (offsets per jeep).
  Vector3 Seat() const { return player->controller->GetJeepPlayerPos(); }
  Vector3 JeepPos() const { return gm->jeepObj->transform().position(); }
  // Where the road ends: the first road point of the segment the jeep drives to.
  Vector3 RoadEnd() const {
    const auto& road = gm->sceneData[player->sceneNum].road;
    return gm->sceneObj[player->sceneNum]->transform().TransformPoint(GameManager::PointLocalPosition(*road[0]));
  }
  engine::GameObject* HitBox() const { return &gm->boxObj->transform().Find("hitBox")->gameObject(); }

  Vector3 parked{0, 0, 0};
};

TEST_F(JeepRide, TheJeepCarriesTheSoldierAlongTheRunInItsTimeAndParksAtTheNextSegment) {
  RideOut(7);
  // Out of the fight while on the way, as on foot; the crate waits on the road, no parachute.
  EXPECT_EQ(player->State, E_PlayerState::Move);
  EXPECT_FALSE(gm->isGameStart);
  EXPECT_TRUE(gm->supplyObj->activeSelf());
  EXPECT_FALSE(gm->supplyParachute->activeSelf());
  EXPECT_LE(math::Distance(JeepPos(), parked), 1.0f) << "no jump on setting off";
  const float start = world.time().time - kFrame;
  int frames = 0;
  float longest = 0;
  Vector3 last = JeepPos();
  while (player->isRiding && frames < 60 * 60) {
    world.Step(kFrame);
    ++frames;
    longest = std::max(longest, math::Distance(JeepPos(), last));
    last = JeepPos();
    EXPECT_LT(math::Distance(player->modelObj->transform().position(), Seat()), 1e-3f)
        << "in his seat, frame " << frames;
  }
  ASSERT_FALSE(player->isRiding);
  // The run's time whatever the road's length: 0.4 s, 2.4 s and 0.4 s over its three stretches.
  EXPECT_NEAR(world.time().time - start, 3.2f, 3 * kFrame);
  EXPECT_LT(longest, 1.0f) << "a smooth drive, no jumps";
  EXPECT_EQ(player->State, E_PlayerState::Third);
  EXPECT_LT(math::Distance(JeepPos(), RoadEnd()), 1e-3f);
  const engine::Quaternion field = gm->sceneObj[player->sceneNum]->transform().rotation();
  EXPECT_LT(math::Angle(gm->jeepObj->transform().rotation(), field), 0.1f) << "parked square to the new field";
  EXPECT_LT(math::Distance(player->modelObj->transform().position(), Seat()), 1e-3f);
  EXPECT_LT(math::Distance(player->lookPoint, Seat() + Vector3{0, 1.5f, 0}), 1e-3f) << "enemies aim at him in his seat";
  EXPECT_LT(math::Distance(gm->boxObj->transform().position(), Seat()), 1e-3f);
  EXPECT_NEAR(math::DeltaAngle(player->controller->pathOffset.y, math::EulerAngles(field).y), 0, 0.1f)
      << "the aim turned to the new field";
  const int dialogs = supplyDialogs;
  StepSeconds(0.3f);
  EXPECT_EQ(supplyDialogs, dialogs + 1) << "the supply dialog opens at the new position";
  EXPECT_TRUE(gm->isGameStart);
}

TEST_F(JeepRide, ALongFrameOnTheWayParksTheJeepOnTheRoadsLastPoint) {
  RideOut(7);
  StepSeconds(1);
  ASSERT_TRUE(player->isRiding);
  const float scale = world.time().timeScale;
  world.time().timeScale = 100;
  world.Step(0.1f);  // one 10 s frame
  world.time().timeScale = scale;
  ASSERT_NEAR(world.time().deltaTime, 10, 1e-3f);
  EXPECT_LT(math::Distance(JeepPos(), RoadEnd()), 1e-3f) << "no overshoot past the road's end";
  world.Step(kFrame);  // the run ends on the frame after its last step
  EXPECT_FALSE(player->isRiding);
  EXPECT_LT(math::Distance(JeepPos(), RoadEnd()), 1e-3f);
  EXPECT_LT(math::Distance(player->modelObj->transform().position(), Seat()), 1e-3f);
}

// On the way he neither aims nor is hit, as on a run on foot; parked again, the view control
// aims and fires the vehicle gun and enemy fire finds him through his hit box in the seat.
TEST_F(JeepRide, OnTheWayHeIsOutOfTheFightParkedHeAimsFiresAndIsHitAgain) {
  RideOut(7);
  Input().Down(ScreenCentre()).Then();
  const float busy = player->weapon->Busy;
  StepSeconds(0.5f);
  EXPECT_EQ(player->State, E_PlayerState::Move) << "a touch on the way does not raise the gun";
  EXPECT_EQ(player->weapon->Busy, busy) << "nor fire it";
  const int hp = player->hp;
  engine::SendMessage(*HitBox(), &IProjectileHit::OnProjectileHit, EnemyBullet());
  EXPECT_EQ(player->hp, hp) << "enemy fire on the way is ignored";
  Input().Up(ScreenCentre()).Then();
  for (int i = 0; i < 60 * 5 && (player->isRiding || !gm->isGameStart); ++i) world.Step(kFrame);
  ASSERT_FALSE(player->isRiding);
  ASSERT_TRUE(gm->isGameStart);
  engine::SendMessage(*HitBox(), &IProjectileHit::OnProjectileHit, EnemyBullet());
  EXPECT_EQ(player->hp, hp - 10);
  Input().Down(ScreenCentre()).Then();
  world.Step(kFrame);
  ASSERT_EQ(player->State, E_PlayerState::Fps);
  float lastBusy = player->weapon->Busy;
  int shots = 0;
  for (int i = 0; i < 120; ++i) {
    world.Step(kFrame);
    if (player->weapon->Busy != lastBusy) ++shots;
    lastBusy = player->weapon->Busy;
  }
  EXPECT_GT(shots, 3) << "the vehicle gun fires from the new position";
  EXPECT_EQ(player->weapon->TransformShot, gm->jeepShotTs);
  Input().Up(ScreenCentre()).Then();
}

// The whole jeep level, won through the screen, is the autoplay bot's (tests/autoplay).

struct SeatCase {
  int level;
  int jeepIndex;
  float back;  // along the gun mount's forward axis, behind it
  float up;
};

class JeepSeats : public JeepRide, public ::testing::WithParamInterface<SeatCase> {};

// Each jeep seats its soldier in its own place behind the gun mount; he keeps that seat all
// along the run and at the new position, whichever way the gun is turned.
TEST_P(JeepSeats, TheSoldierRidesInHisJeepsSeatAllTheWay) {
  const SeatCase c = GetParam();
  RideOut(c.level);
  ASSERT_EQ(gm->jeepIndex, c.jeepIndex);
  EXPECT_EQ(gm->jeepObj, gm->jeepObjArry[c.jeepIndex - 1]);
  auto seat = [&] {
    const engine::Transform& mount = *gm->jeepShotTsAnim;
    return mount.position() - c.back * mount.forward() + Vector3{0, c.up, 0};
  };
  int checked = 0;
  for (int frame = 0; player->isRiding && frame < 60 * 30; ++frame) {
    world.Step(kFrame);
    EXPECT_LT(math::Distance(player->modelObj->transform().position(), seat()), 1e-3f) << frame;
    ++checked;
  }
  EXPECT_GT(checked, 150) << "the run took its time";
  StepSeconds(0.5f);
  EXPECT_LT(math::Distance(player->modelObj->transform().position(), seat()), 1e-3f) << "parked";
}

INSTANTIATE_TEST_SUITE_P(Jeeps, JeepSeats,
                         ::testing::Values(SeatCase{7, 1, 1, 0}, SeatCase{17, 2, 0.4f, 0.2f},
                                           SeatCase{27, 3, 0.7f, -0.1f}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
}  // namespace player_test
