// Jeep levels on the move: once a segment is cleared the jeep drives the road to the next one
// at its steady speed, the soldier riding in the seat of that jeep, still aiming and firing
// through the view control and still hit where he sits.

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
  Vector3 JeepPos() const { return gm->jeepObj->transform().position(); }
  // Where the road ends: the first road point of the segment the jeep drives to.
  Vector3 RoadEnd() const {
    const auto& road = gm->sceneData[player->sceneNum].road;
    return gm->sceneObj[player->sceneNum]->transform().TransformPoint(GameManager::PointLocalPosition(*road[0]));
  }
  engine::GameObject* HitBox() const { return &gm->boxObj->transform().Find("hitBox")->gameObject(); }

  Vector3 parked{0, 0, 0};
};

TEST_F(JeepRide, TheJeepDrivesItsRoadAtFourAUnitASecondFromWhereItStoodToTheNextSegment) {
  RideOut(7);
  EXPECT_EQ(player->State, E_PlayerState::Third) << "riding is not running: the soldier stays in the fight";
  EXPECT_TRUE(gm->isGameStart);
  // The supply crate waits at the next position, standing on the road.
  EXPECT_TRUE(gm->supplyObj->activeSelf());
  EXPECT_FALSE(gm->supplyParachute->activeSelf());
  // The road starts where the jeep stood: no jump on setting off.
  EXPECT_LE(math::Distance(JeepPos(), parked), Player::kRideSpeed * kFrame + 1e-3f);
  const float length = player->rail.length();
  ASSERT_GT(length, 40.0f);

  int refreshes = 0;
  auto shellRefresh = ModeStateHooks::Of(world).refreshMenu;
  ModeStateHooks::Of(world).refreshMenu = [&] {
    ++refreshes;
    if (shellRefresh) shellRefresh();
  };
  const float start = world.time().time;
  Vector3 last = JeepPos();
  float slowest = 1e9f, fastest = 0;
  int frames = 0;
  while (player->isRiding && frames < 60 * 60) {
    world.Step(kFrame);
    ++frames;
    if (!player->isRiding) break;
    const float step = math::Distance(JeepPos(), last);
    last = JeepPos();
    slowest = std::min(slowest, step);
    fastest = std::max(fastest, step);
    // Turned along its way, flat.
    const Vector3 heading = player->rail.DirectionAt(player->rideDistance);
    EXPECT_GT(glm::dot(gm->jeepObj->transform().forward(), heading), 0.999f) << frames;
  }
  ASSERT_FALSE(player->isRiding);
  EXPECT_EQ(refreshes, 1) << "the HUD counts the new wave once the drive is under way";
  EXPECT_NEAR(slowest, 4 * kFrame, 0.01f * 4 * kFrame);
  EXPECT_NEAR(fastest, 4 * kFrame, 0.01f * 4 * kFrame);
  EXPECT_NEAR(world.time().time - start, length / 4, 2 * kFrame);
  // Parked on the next segment's first road point, square to its field, the aim turned too.
  EXPECT_LT(math::Distance(JeepPos(), RoadEnd()), 1e-3f);
  const engine::Quaternion field = gm->sceneObj[player->sceneNum]->transform().rotation();
  EXPECT_LT(math::Angle(gm->jeepObj->transform().rotation(), field), 0.1f);
  EXPECT_NEAR(math::DeltaAngle(player->controller->pathOffset.y, math::EulerAngles(field).y), 0, 0.1f);
  const int dialogs = supplyDialogs;
  StepSeconds(0.3f);
  EXPECT_EQ(supplyDialogs, dialogs + 1) << "the supply dialog opens at the new position";
}

TEST_F(JeepRide, ALongFrameAtTheEndOfTheRoadStopsTheJeepOnItsLastPoint) {
  RideOut(7);
  while (player->isRiding && player->rail.length() - player->rideDistance > 2) world.Step(kFrame);
  ASSERT_TRUE(player->isRiding);
  // One 10 s frame, forty units of road at the jeep's speed where two are left.
  const float scale = world.time().timeScale;
  world.time().timeScale = 100;
  world.Step(0.1f);
  world.time().timeScale = scale;
  ASSERT_NEAR(world.time().deltaTime, 10, 1e-3f);
  EXPECT_FALSE(player->isRiding);
  EXPECT_FLOAT_EQ(player->rideDistance, player->rail.length());
  EXPECT_LT(math::Distance(JeepPos(), RoadEnd()), 1e-3f);
}

TEST_F(JeepRide, TheSoldierAimsAndFiresThroughTheViewControlWhileTheJeepDrives) {
  RideOut(7);
  Input().Down(ScreenCentre()).Then();
  world.Step(kFrame);
  ASSERT_EQ(player->State, E_PlayerState::Fps);
  const float yawBefore = player->controller->viewOffset.y;
  Input().Move(ScreenCentre() + Vector2{-120, 0}).Then();
  world.Step(kFrame);
  EXPECT_LT(player->controller->viewOffset.y, yawBefore) << "the drag turns the aim on the move";
  const Vector3 from = JeepPos();
  float lastBusy = player->weapon->Busy;
  int shots = 0;
  for (int i = 0; i < 120; ++i) {
    world.Step(kFrame);
    if (player->weapon->Busy != lastBusy) ++shots;
    lastBusy = player->weapon->Busy;
    // Every frame the gun holder and the jeep's own gun point the same way.
    EXPECT_NEAR(math::DeltaAngle(gm->jeepFakeGunObj->transform().eulerAngles().y,
                                 player->nowGunObj->transform().eulerAngles().y),
                0, 0.05f);
  }
  EXPECT_TRUE(player->isRiding);
  EXPECT_GT(math::Distance(JeepPos(), from), 7.0f);
  EXPECT_GT(shots, 3) << "the vehicle gun keeps firing";
  EXPECT_EQ(player->weapon->TransformShot, gm->jeepShotTs);
  Input().Up(ScreenCentre()).Then();
  world.Step(kFrame);
  EXPECT_EQ(player->State, E_PlayerState::Third);
  EXPECT_TRUE(player->isRiding) << "ducking does not stop the jeep";
}

TEST_F(JeepRide, EnemyFireHitsTheSoldierOnTheMoveThroughHisHitBoxInTheSeat) {
  RideOut(7);
  StepSeconds(1);
  ASSERT_TRUE(player->isRiding);
  EXPECT_TRUE(gm->boxObj->activeSelf());
  const Vector3 seat = player->modelObj->transform().position();
  EXPECT_LT(math::Distance(gm->boxObj->transform().position(), seat), 1e-3f);
  EXPECT_LT(math::Distance(player->lookPoint, seat + Vector3{0, 1.5f, 0}), 1e-3f) << "enemies aim at him where he sits";
  const int hp = player->hp;
  engine::SendMessage(*HitBox(), &IProjectileHit::OnProjectileHit, EnemyBullet());
  EXPECT_EQ(player->hp, hp - 10);
  // Brought down, the jeep waits for him; revived, it drives on.
  player->hp = 10;
  engine::SendMessage(*HitBox(), &IProjectileHit::OnProjectileHit, EnemyBullet());
  ASSERT_EQ(player->State, E_PlayerState::Death);
  const float at = player->rideDistance;
  StepSeconds(2);
  EXPECT_FLOAT_EQ(player->rideDistance, at);
  player->ReStart();
  StepSeconds(1);
  EXPECT_NEAR(player->rideDistance - at, 4, 0.1f);
}

// The whole level as a player plays it: one thumb on the view control, the jeep driving on
// between the two segments while he fights from it.
TEST_F(JeepRide, AJeepLevelIsWonWithTheViewControlAloneWhileTheJeepDrivesOn) {
  BootLevel(7);
  PressPlay();
  parked = JeepPos();
  int rideFrames = 0, rideFramesAiming = 0, rideShots = 0;
  float lastBusy = player->weapon->Busy;
  for (int frame = 0; frame < 60 * 400 && wins == 0; ++frame) {
    Thumb();
    const bool shot = player->weapon->Busy != lastBusy;
    lastBusy = player->weapon->Busy;
    if (!player->isRiding) continue;
    ++rideFrames;
    if (player->State == E_PlayerState::Fps) ++rideFramesAiming;
    if (shot) ++rideShots;
  }
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(player->State, E_PlayerState::Win);
  EXPECT_EQ(gm->modeManager->killNum, gm->modeManager->killMaxNum);
  EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::Level, 1), 8) << "the next level is saved";
  EXPECT_NEAR(rideFrames, player->rail.length() / Player::kRideSpeed * 60, 2) << "one whole drive";
  EXPECT_GT(rideFramesAiming, 0) << "the thumb aims on the move";
  EXPECT_GT(rideShots, 0) << "and the vehicle gun fires on the move";
  EXPECT_NE(gm->sceneObj[player->sceneNum], gm->sceneObj[0]) << "in the second segment";
  EXPECT_LT(math::Distance(JeepPos(), RoadEnd()), 1e-3f) << "the fight ends where the road does";
  EXPECT_GT(math::Distance(JeepPos(), parked), 30);
}

struct SeatCase {
  int level;
  int jeepIndex;
  float back;  // along the gun mount's forward axis, behind it
  float up;
};

class JeepSeats : public JeepRide, public ::testing::WithParamInterface<SeatCase> {};

// Each jeep seats its soldier in its own place behind the gun mount; he keeps that seat all
// along the road, whichever way the gun is turned.
TEST_P(JeepSeats, TheSoldierRidesInHisJeepsSeatAllTheWay) {
  const SeatCase c = GetParam();
  RideOut(c.level);
  ASSERT_EQ(gm->jeepIndex, c.jeepIndex);
  EXPECT_EQ(gm->jeepObj, gm->jeepObjArry[c.jeepIndex - 1]);
  Input().Down(ScreenCentre()).Then();
  int checked = 0;
  for (int frame = 0; player->isRiding && frame < 60 * 30; ++frame) {
    if (frame == 60) Input().Move(ScreenCentre() + Vector2{300, 0}).Then();  // the gun swung round
    if (frame == 200) Input().Up(ScreenCentre()).Then();                     // and ducked again
    world.Step(kFrame);
    const engine::Transform& mount = *gm->jeepShotTsAnim;
    const Vector3 seat = mount.position() - c.back * mount.forward() + Vector3{0, c.up, 0};
    EXPECT_LT(math::Distance(player->modelObj->transform().position(), seat), 1e-3f) << frame;
    ++checked;
  }
  EXPECT_GT(checked, 300);
}

INSTANTIATE_TEST_SUITE_P(Jeeps, JeepSeats,
                         ::testing::Values(SeatCase{7, 1, 1, 0}, SeatCase{17, 2, 0.4f, 0.2f},
                                           SeatCase{27, 3, 0.7f, -0.1f}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
}  // namespace player_test
