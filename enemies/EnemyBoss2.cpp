/*
 * Runs two kinds of machine from one class, chosen by monster id in Init and kept for the life of
 * the object. The big one has two weapons, an entrance, a second phase and a delayed wreck effect;
 * the small one has a single weapon and starts in its flying state. The delayed effects are timed
 * calls, so a reset cancels them before hiding what they show.
 */
#include "enemies/EnemyBoss2.h"

#include "ai/AIControl.h"
#include "enemies/BossParts.h"
#include "util/HelpUtil.h"

using namespace boss_parts;

void EnemyBoss2::Init(EnemyData* data) {
  Enemy::Init(data);
  isBigBoss = blackBoard->monsterId == kBigBoss2Id;
  const int second = BulletOf(kBoss2Row, 1);
  if (isBigBoss) {
    weapon = AddWeapon(*this, "WeaponBoss2", E_ProjectileType::Boss2_0, BulletOf(kBoss2Row, 0), false);
    weaponSp = AddWeapon(*this, "WeaponEnemy", E_ProjectileType::Boss2_1, second, true);
  } else {
    weapon = AddWeapon(*this, "WeaponBoss2", E_ProjectileType::Boss2_3, BulletOf(kBoss2Row, 0), false);
  }
  blackBoard->bulletId1 = second;
  bornFxObj = Child(*this, "BornFx");
  expObj = Child(*this, "ExpFx");
  deathObj = Child(*this, "DeathFx");
  boxCollider = HitBox(*this);
  Show(bornFxObj, false);
  Show(expObj, false);
  Show(deathObj, false);
  leaveAction = [this] { LeaveAction(); };
}

void EnemyBoss2::ResetEnemy(EnemyData* data) {
  Enemy::ResetEnemy(data);
  SetHitBoxes(*this, true);  // switched off when it last fell
  // A pooled machine flies again without the smoke and wreck of its last life.
  CancelInvoke(&EnemyBoss2::ShowFx);
  CancelInvoke(&EnemyBoss2::ShowDeathFxNow);
  Show(expObj, false);
  Show(deathObj, false);
  isSecondStep = false;
  control->SetTransition(isBigBoss ? StateID::BossBirth : StateID::PointMoveInSky);
}

void EnemyBoss2::OnHit() {
  // Small machines never change phase, and the flag lets the big one do so once per life.
  if (!isBigBoss || isSecondStep || HealthPercent() >= StageOf(kBoss2Row, 0)) return;
  isSecondStep = true;
  Invoke(&EnemyBoss2::ShowFx, kShowFxDelay);
  control->SetTransition(StateID::Boss2Step);
}

void EnemyBoss2::ShowFx() {
  // The smoke comes 2.5 seconds after the phase change, and the machine may have died by then.
  if (blackBoard && !blackBoard->isDeath) Show(expObj, true);
}

void EnemyBoss2::ShowDeathFx() {
  if (!isBigBoss) return;
  // A kill 1 second into the phase change leaves the smoke call pending, so it is dropped here
  // before the wreck effect is timed.
  CancelInvoke(&EnemyBoss2::ShowFx);
  Show(expObj, false);
  Invoke(&EnemyBoss2::ShowDeathFxNow, kDeathFxDelay);
}

void EnemyBoss2::ShowDeathFxNow() { Show(deathObj, true); }

void EnemyBoss2::LeaveAction() { control->SetTransition(HelpUtil::leaveTime, StateID::PointMoveInSky); }
