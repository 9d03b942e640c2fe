// Whole levels played as a person plays them: the level starts the way the menu's Play
// starts it, and the only input is pointer events on the view control — press to raise the
// gun, drag to bring the enemy under the aim mark, release to duck. Enemy fire reaches the
// soldier through his hit box.

#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "engine/core/Messages.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "level/GameMode.h"
#include "player/PlayerBump.h"
#include "player/Spline.h"
#include "tests/player/ThumbBot.h"
#include "weapons/WeaponBase.h"

namespace player_test {
namespace {

using engine::Vector2;
using engine::Vector3;

class PlayLevel : public ThumbBotFixture {
 protected:
  // The pooled bullet of the gun in hand is a flying class, not the plain base.
  bool BulletsFly() {
    engine::GameObject* t = engine::Resources::Load("Projectile/ProjectileBullet" + std::to_string(player->gunBaseId));
    Projectile* p = t ? t->GetComponent<Projectile>() : nullptr;
    return p && std::string(p->TypeName()) != "Projectile";
  }

  GameMode* Mode() const { return dynamic_cast<GameMode*>(gm->modeManager->current); }
};

TEST_F(PlayLevel, LevelOneIsWonWithTheViewControlAlone) {
  BootLevel(1);
  ASSERT_TRUE(BulletsFly());
  PressPlay();
  int presses = 0, framesOnTarget = 0;
  bool wasPressed = false;
  for (int frame = 0; frame < 60 * 300 && wins == 0; ++frame) {
    Thumb();
    if (pressed && !wasPressed) ++presses;
    wasPressed = pressed;
    Enemy* target = Target();
    if (player->State == E_PlayerState::Fps && player->hitValid && target &&
        engine::math::Distance(player->hitInfo.point, target->transform().position() + Vector3{0, 1, 0}) < 1.5f)
      ++framesOnTarget;
  }
  EXPECT_GT(framesOnTarget, 0) << "the drags bring enemies under the aim mark";
  EXPECT_EQ(wins, 1);
  ASSERT_NE(Mode(), nullptr);
  EXPECT_TRUE(Mode()->isOver);
  EXPECT_EQ(player->State, E_PlayerState::Win);
  EXPECT_EQ(rig->StateType(), CameraBehaviour::E_State::Win);
  EXPECT_EQ(gm->modeManager->killNum, gm->modeManager->killMaxNum);
  EXPECT_GT(presses, 0);
  EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::Level, 1), 2) << "the next level is saved";
}

TEST_F(PlayLevel, SoldierDiesUnderFireWhileAimingAndFightsOnAfterTheRevive) {
  BootLevel(2);
  StartFight();
  // Ducked, the hit box is down with the cover's top: only the raised soldier is hit.
  engine::GameObject* box = gm->boxObj;
  engine::Transform* hitBox = box->transform().Find("hitBox");
  ASSERT_NE(hitBox, nullptr);
  EXPECT_FALSE(box->activeInHierarchy());
  Input().Down(ScreenCentre()).Then();
  world.Step(kFrame);
  ASSERT_EQ(player->State, E_PlayerState::Fps);
  ASSERT_TRUE(hitBox->gameObject().activeInHierarchy());

  Projectile* bullet = Shot(E_ProjectileType::Enemy0, 2201);  // 60 a hit
  int hits = 0;
  while (player->State == E_PlayerState::Fps && hits < 100) {
    engine::SendMessage(hitBox->gameObject(), &IProjectileHit::OnProjectileHit, bullet);
    ++hits;
    world.Step(kFrame);
  }
  EXPECT_EQ(hits, (gm->hpMax + 59) / 60);
  EXPECT_EQ(player->State, E_PlayerState::Death);
  EXPECT_EQ(losses, 1);
  EXPECT_TRUE(Mode()->isOver);
  // Dead, he takes no more hits and the view cannot raise him.
  engine::SendMessage(hitBox->gameObject(), &IProjectileHit::OnProjectileHit, bullet);
  Input().Up(ScreenCentre()).Then().Down(ScreenCentre()).Then();
  world.StepFrames(2, kFrame);
  EXPECT_EQ(player->State, E_PlayerState::Death);
  StepSeconds(1);
  EXPECT_EQ(rig->StateType(), CameraBehaviour::E_State::Death);

  // The lose dialog's video revives him where he stood.
  ASSERT_TRUE(reviveAction);
  reviveAction();
  player->ReStart();
  EXPECT_FALSE(Mode()->isOver);
  EXPECT_EQ(player->State, E_PlayerState::Third);
  EXPECT_EQ(player->hp, gm->hpMax);
  Input().Up(ScreenCentre()).Then().Down(ScreenCentre()).Then();
  world.StepFrames(2, kFrame);
  EXPECT_EQ(player->State, E_PlayerState::Fps) << "the view raises him again";
  engine::SendMessage(hitBox->gameObject(), &IProjectileHit::OnProjectileHit, bullet);
  EXPECT_EQ(player->hp, gm->hpMax - 60);
}

}  // namespace
}  // namespace player_test

namespace player_test {
namespace {

// The run to the next segment: what the soldier does between the last kill of a segment and
// the next fight.
TEST_F(PlayLevel, SegmentRunTakesThreeSecondsAndEndsAtTheNextCoverTurnedToItsField) {
  BootLevel(3);
  StartFight();
  ASSERT_EQ(gm->modeManager->realWaveMaxNum, 2);
  player->controller->viewOffset = Vector3{5, 10, 0};
  const float yawBefore = player->controller->pathOffset.y;
  const int dialogs = supplyDialogs;
  // Every enemy of the first segment falls; the wave flow sends the soldier on.
  float runStart = -1;
  for (int frame = 0; frame < 60 * 120 && player->State != E_PlayerState::Move; ++frame) {
    for (Enemy* e : gm->enemyManager->enemyList)
      for (int i = 0; i < 100 && e->blackBoard && !e->blackBoard->isDeath; ++i)
        e->OnProjectileHit(Shot(static_cast<E_ProjectileType>(401), 1401), false);
    world.Step(kFrame);
  }
  ASSERT_EQ(player->State, E_PlayerState::Move);
  runStart = world.time().time;
  EXPECT_FALSE(gm->isGameStart) << "no fight while running";
  EXPECT_EQ(player->controller->viewOffset, Vector3(0, 0, 0));
  // Pressing the view while running does nothing.
  Input().Down(ScreenCentre()).Then().Up(ScreenCentre()).Then();
  while (player->State == E_PlayerState::Move && world.time().time - runStart < 10) world.Step(kFrame);
  EXPECT_EQ(player->State, E_PlayerState::Third);
  EXPECT_NEAR(world.time().time - runStart, 3.2f, 0.1f);
  const Vector3 feet = player->modelObj->transform().position();
  EXPECT_NEAR(engine::math::Distance(player->lookPoint, feet + Vector3{0, 1.5f, 0}), 0, 1e-3f);
  EXPECT_NEAR(engine::math::Distance(gm->boxObj->transform().position(), feet), 0, 1e-3f);
  EXPECT_NEAR(std::fabs(engine::math::DeltaAngle(yawBefore, player->controller->pathOffset.y)), 90, 1e-3f);
  StepSeconds(0.3f);
  EXPECT_EQ(supplyDialogs, dialogs + 1) << "the supply dialog opens at the new cover";
  EXPECT_TRUE(gm->isGameStart);
}

// The run's path is kept from one run to the next: each run still follows its own segment's
// road (its points and nothing left over from the run before) and ends on its last point.
TEST_F(PlayLevel, EachSegmentRunFollowsItsOwnRoadOnly) {
  BootLevel(16);
  StartFight();
  ASSERT_EQ(gm->modeManager->realWaveMaxNum, 3);
  int runs = 0;
  bool wasMoving = false;
  for (int frame = 0; frame < 60 * 240 && runs < 2; ++frame) {
    const bool moving = player->State == E_PlayerState::Move;
    if (moving && !wasMoving) {
      const SceneData& from = gm->sceneData[static_cast<size_t>(player->sceneNum - 1)];
      size_t roadPoints = 0;
      for (const engine::GameObject* p : from.road) roadPoints += p ? 1 : 0;
      EXPECT_EQ(player->spline->points.size(), roadPoints + 1) << "run " << runs;
    }
    if (!moving && wasMoving) {
      ++runs;
      EXPECT_EQ(player->State, E_PlayerState::Third) << "run " << runs << " ended at its cover";
      ASSERT_FALSE(player->spline->points.empty());
      EXPECT_NEAR(engine::math::Distance(player->modelObj->transform().position(), player->spline->points.back()), 0,
                  1e-3f)
          << "run " << runs;
    }
    wasMoving = moving;
    for (Enemy* e : gm->enemyManager->enemyList)
      for (int i = 0; i < 100 && e->blackBoard && !e->blackBoard->isDeath; ++i)
        e->OnProjectileHit(Shot(static_cast<E_ProjectileType>(401), 1401), false);
    world.Step(kFrame);
  }
  EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace player_test

namespace player_test {
namespace {

// A jeep level with the jeep standing: no entry run, the soldier on the seat, the vehicle
// gun firing from the jeep's own muzzle, the wider vehicle aim limits.
TEST_F(PlayLevel, JeepLevelFightsFromTheSeatWithTheVehicleGun) {
  BootLevel(7);
  ASSERT_TRUE(gm->isJeepLevel);
  PressPlay();
  EXPECT_EQ(player->State, E_PlayerState::Third) << "no entry run";
  EXPECT_TRUE(gm->isGameStart);
  EXPECT_EQ(gm->gunId, gm->GetJeepGunId());
  EXPECT_TRUE(gm->jeepObj->activeSelf());
  EXPECT_FALSE(player->gun3RDObj->activeSelf()) << "the jeep's own gun is the one shown";
  ASSERT_NE(player->weapon, nullptr);
  EXPECT_EQ(player->weapon->TransformShot, gm->jeepShotTs);
  EXPECT_FLOAT_EQ(player->controller->minViewOffsetY, -70);
  EXPECT_EQ(rig->StateType(), CameraBehaviour::E_State::Jeep);
  const Vector3 seat = player->controller->GetJeepPlayerPos();
  EXPECT_NEAR(engine::math::Distance(player->modelObj->transform().position(), seat), 0, 1e-3f);

  Input().Down(ScreenCentre()).Then().Move(ScreenCentre() + Vector2{-2000, 0}).Then();
  world.StepFrames(2, kFrame);
  EXPECT_EQ(player->State, E_PlayerState::Fps);
  StepSeconds(1);
  EXPECT_FLOAT_EQ(player->controller->viewOffset.y, -70) << "turned as far as the vehicle allows";
  EXPECT_GT(player->weapon->Busy, 0) << "the vehicle gun fired";
  // The fake gun on the jeep turns with the aim, and the soldier stays on the seat.
  EXPECT_NEAR(engine::math::DeltaAngle(gm->jeepFakeGunObj->transform().eulerAngles().y,
                                       player->nowGunObj->transform().eulerAngles().y),
              0, 1e-2f);
  EXPECT_NEAR(engine::math::Distance(player->modelObj->transform().position(), player->controller->GetJeepPlayerPos()),
              0, 1e-3f);
  Input().Up(ScreenCentre()).Then();
  world.Step(kFrame);
  EXPECT_EQ(player->State, E_PlayerState::Third);
  EXPECT_EQ(rig->StateType(), CameraBehaviour::E_State::Jeep);
}

}  // namespace
}  // namespace player_test
