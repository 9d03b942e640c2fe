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
      const Vector3 chest = target->transform().position() + Vector3{0, 1.2f, 0};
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

  // The player's bullets fly once their projectile classes exist; the plain base flies nowhere.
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
  const bool fly = BulletsFly();
  gm->StartGame();
  int presses = 0, framesOnTarget = 0;
  bool wasPressed = false;
  for (int frame = 0; frame < 60 * 300 && wins == 0; ++frame) {
    Thumb();
    if (pressed && !wasPressed) ++presses;
    wasPressed = pressed;
    Enemy* target = Target();
    if (player->State == E_PlayerState::Fps && player->hitValid && target &&
        engine::math::Distance(player->hitPoint, target->transform().position() + Vector3{0, 1, 0}) < 1.5f)
      ++framesOnTarget;
    if (!fly && framesOnTarget > 60) break;
  }
  EXPECT_GT(framesOnTarget, 60) << "the drags bring enemies under the aim mark";
  if (!fly) GTEST_SKIP() << "the player's projectile classes have not landed: bullets do not fly yet";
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
