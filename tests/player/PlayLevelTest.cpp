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
#include "tests/player/PlayerFixture.h"

namespace player_test {
namespace {

using engine::Vector2;
using engine::Vector3;

class PlayLevel : public PlayerFixture {
 protected:
  // The nearest living enemy in the field, or null.
  Enemy* Target() const {
    Enemy* best = nullptr;
    float bestDistance = 1e9f;
    for (Enemy* e : gm->enemyManager->enemyList) {
      if (!e->blackBoard || e->blackBoard->isDeath || !e->gameObject().activeInHierarchy()) continue;
      const float d = engine::math::Distance(e->transform().position(), player->lookPoint);
      if (d < bestDistance) {
        bestDistance = d;
        best = e;
      }
    }
    return best;
  }

  // One frame of a player's thumb: hold the view while there is someone to shoot, dragging
  // by a share of the distance between the aim mark and the target's chest on screen.
  void Thumb() {
    Enemy* target = gm->isGameStart ? Target() : nullptr;
    const bool canAim = player->State == E_PlayerState::Third || player->State == E_PlayerState::Fps;
    if (!target || !canAim) {
      if (pressed) Input().Up(cursor);
      pressed = false;
    } else if (!pressed) {
      cursor = ScreenCentre();
      Input().Down(cursor);
      pressed = true;
    } else {
      // The head: it shows over the cover an enemy may stand behind.
      const Vector3 chest = target->headBone ? target->headBone->transform().position()
                                             : target->transform().position() + Vector3{0, 1.5f, 0};
      const Vector3 screen = engine::Camera::main()->WorldToScreenPoint(chest);
      Vector2 offset = Vector2{screen.x, screen.y} - ScreenCentre();
      if (screen.z < 0) offset = Vector2{offset.x < 0 ? 400.0f : -400.0f, 0};  // behind: swing round
      const Vector2 step = glm::clamp(offset * 0.3f, Vector2{-60, -60}, Vector2{60, 60});
      cursor += step;
      Input().Move(cursor);
    }
    Input().Then();
    world.Step(kFrame);
  }

  // The pooled bullet of the gun in hand is a flying class, not the plain base.
  bool BulletsFly() {
    engine::GameObject* t = engine::Resources::Load("Projectile/ProjectileBullet" + std::to_string(player->gunBaseId));
    Projectile* p = t ? t->GetComponent<Projectile>() : nullptr;
    return p && std::string(p->TypeName()) != "Projectile";
  }

  GameMode* Mode() const { return dynamic_cast<GameMode*>(gm->modeManager->current); }

  bool pressed = false;
  Vector2 cursor{0, 0};
};

TEST_F(PlayLevel, LevelOneIsWonWithTheViewControlAlone) {
  BootLevel(1);
  ASSERT_TRUE(BulletsFly());
  gm->StartGame();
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

}  // namespace
}  // namespace player_test
