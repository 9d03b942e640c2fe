/*
 * Stages a boss's entrance as a row of timed events on one clock. Entry reads the times from the
 * boss record, turns the boss and marks which events are still due; Act fires each once when the
 * clock passes its time. The last time, len, starts the walk or the flight. Leaving undoes what
 * entry set up, so the steps in the two methods belong together.
 */
#include "ai/BossBirthState.h"

#include "ai/AIControl.h"
#include "ai/InfantryRules.h"
#include "enemies/BossManager.h"
#include "enemies/BossParts.h"
#include "enemies/EnemyBoss0.h"
#include "enemies/EnemyBoss0Dog.h"
#include "enemies/EnemyBoss1.h"
#include "enemies/EnemyBoss2.h"
#include "enemies/VehicleParts.h"
#include "enemies/Wall.h"
#include "engine/core/GameObject.h"
#include "fx/FxMananger.h"
#include "fx/MyAnimName.h"
#include "level/GameManager.h"
#include "player/FpsController.h"
#include "player/Player.h"
#include "player/PlayerHud.h"

BossBirthState::BossBirthState(Enemy* owner) : FSMState(owner, owner ? &owner->transform() : nullptr) {
  stateID = StateID::BossBirth;
}

// Does nothing for owners of other classes, so their hit boxes stay as they are.
void BossBirthState::SetHitBox(bool on) {
  if (auto* boss2 = dynamic_cast<EnemyBoss2*>(enemy)) boss_parts::SetHitBox(boss2->boxCollider, on);
  if (auto* dog = dynamic_cast<EnemyBoss0Dog*>(enemy)) boss_parts::SetHitBox(dog->boxCollider, on);
}

void BossBirthState::SetBornFlag(bool flag) {
  engine::GameObject* fx = nullptr;
  if (auto* b0 = dynamic_cast<EnemyBoss0*>(enemy)) fx = b0->bornFxObj;
  if (auto* b1 = dynamic_cast<EnemyBoss1*>(enemy)) fx = b1->bornFxObj;
  if (auto* b2 = dynamic_cast<EnemyBoss2*>(enemy)) fx = b2->bornFxObj;
  boss_parts::Show(fx, flag);
}

void BossBirthState::DoBeforeEntering() {
  enemy->blackBoard->isBossBirth = true;
  SetHitBox(false);
  SetBornFlag(true);
  len = BossManager::GetBossProp(E_BossPropType::AllTime);
  inTime = BossManager::GetBossProp(E_BossPropType::InTime);
  outTime = BossManager::GetBossProp(E_BossPropType::OutTime);
  shakeTime = BossManager::GetBossProp(E_BossPropType::BossInPlaneTime);
  fxTime = BossManager::GetBossProp(E_BossPropType::FxTime);
  fTime = 0;
  isIn = isOut = isShake = false;
  looking_ = false;

  GameManager* gm = GameManager::Instance;
  if (gm) gm->bossObj = &enemy->gameObject();
  // The boss faces back along its arena, towards the player's side.
  const int wave = infantry::CurrentWave();
  if (gm && wave >= 0 && wave < static_cast<int>(gm->sceneObj.size()) && gm->sceneObj[wave]) {
    // Half a turn about the vertical axis, added to the rotation of the current wave's scene
    // object.
    const engine::Quaternion half = engine::math::Euler(0, 180, 0);
    enemy->transform().SetRotation(gm->sceneObj[wave]->transform().rotation() * half);
  }
  infantry::Play(*enemy, MyAnimName::Birth);
  // True here means there is nothing left to do. It starts false only when the scene type is known
  // to be the wall arena, so elsewhere Act never reaches ShowBoss1Fx.
  isFx = !(gm && gm->data && gm->data->sceneType == kWallSceneType);
}

void BossBirthState::Act() {
  fTime += infantry::FrameTime(*enemy);
  GameManager* gm = GameManager::Instance;
  Player* player = gm ? gm->player : nullptr;
  PlayerHud& hud = PlayerHud::Of(enemy->world());
  if (!isIn && fTime > inTime) {
    // Set even when the player may not look, so the turn is tried once and not again later in the
    // entrance.
    isIn = true;
    // A fallen or winning player keeps his own view.
    const bool canLook = !player || (player->State != E_PlayerState::Death && player->State != E_PlayerState::Win);
    if (canLook) {
      looking_ = true;
      PlayerHud::Call(hud.gameMenuHide);
      if (player) {
        player->SwitchLookBoss();
        if (player->controller) player->controller->viewOffset = engine::Vector3{0, 0, 0};
      }
    }
  }
  // Independent of the turn above: if the view was never taken, LookBack returns at once and the
  // menu is left alone.
  if (!isOut && fTime > outTime) {
    isOut = true;
    LookBack();
  }
  if (!isShake && fTime > shakeTime) {
    isShake = true;
    vehicle_parts::ShakeCamera();
  }
  if (!isFx && fTime > fxTime) {
    isFx = true;
    ShowBoss1Fx();
  }
  // Tested last, so an event that falls due in the same frame still happens before the state
  // changes.
  if (fTime > len)
    enemy->control->SetTransition(dynamic_cast<EnemyBoss2*>(enemy) ? StateID::PointMoveInSky : StateID::PointMove);
}

void BossBirthState::LookBack() {
  if (!looking_) return;
  // Cleared first, so the view and the menu are given back once although both Act and
  // DoBeforeLeaving call this. If len comes before outTime, the call on leaving does the work.
  looking_ = false;
  GameManager* gm = GameManager::Instance;
  // Only a player still watching gets his view back: one who fell meanwhile stays down.
  if (gm && gm->player && gm->player->State == E_PlayerState::LookBoss) gm->player->SwitchCamera(false, false);
  PlayerHud::Call(PlayerHud::Of(enemy->world()).gameMenuShow);
}

void BossBirthState::ShowBoss1Fx() {
  GameManager* gm = GameManager::Instance;
  const int wave = infantry::CurrentWave();
  if (!gm || wave < 0 || wave >= static_cast<int>(gm->sceneObj.size()) || !gm->sceneObj[wave]) return;
  Wall* wall = gm->sceneObj[wave]->GetComponentInChildren<Wall>();
  if (!wall) return;
  // Read before the wall breaks, so the cover check and the effect both use the place where it
  // stood.
  const engine::Vector3 pos = wall->transform().position();
  wall->StartBoom();
  gm->CheckCover(pos, kWallCoverRange);
  if (gm->fxManager) gm->fxManager->ShowWall(pos);
}

void BossBirthState::DoBeforeLeaving() {
  // Cut short while the player watched: he must not be left looking at the boss.
  LookBack();
  SetBornFlag(false);
  enemy->blackBoard->isBossBirth = false;
  // The next attack starts at the beginning of the boss's pattern.
  enemy->blackBoard->attackTypeNum = 0;
  SetHitBox(true);
}
