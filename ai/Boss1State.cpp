/*
 * Plays one gun burst or rocket volley per entry. Entry takes the tuning from the tables, and a
 * rocket attack then replaces its length and wind-up with fixed values. Act shares the wait and
 * the closing test between both kinds and differs only in how it fires.
 */
#include "ai/Boss1State.h"

#include "ai/BossAttack.h"
#include "ai/InfantryRules.h"
#include "enemies/EnemyBoss1.h"
#include "weapons/WeaponBossRocket.h"

Boss1State::Boss1State(Enemy* owner)
    : FSMState(owner, owner ? &owner->transform() : nullptr), boss1(dynamic_cast<EnemyBoss1*>(owner)) {
  stateID = StateID::Boss1;
}

void Boss1State::DoBeforeEntering() {
  FSMState::DoBeforeEntering();
  BlackBoard& bb = *enemy->blackBoard;
  isStartAttack = false;
  bb.isAttack = true;
  const boss_attack::Tuning t = boss_attack::Read(*enemy);
  attackType = t.attackType;
  attackTypePara = t.attackTypePara;
  standReady = t.standReady;
  shotDelta = t.shotDelta;
  attackTime = 0;
  isOver = false;
  allFireTime = nowFireTime = 0;
  const int count = static_cast<int>(attackArry.size());
  if (bb.attackTypeNum < 0 || bb.attackTypeNum >= count) bb.attackTypeNum = 0;
  const bool hurt = boss1 && boss1->firstDeath;
  // Losing the cannons overrides the pattern, and the pattern index still moves on below.
  if ((count > 0 && attackArry[static_cast<size_t>(bb.attackTypeNum)] != 0) || hurt) {
    isRocket = true;
    // Switched once on entry, not per rocket, so the whole volley keeps to one side.
    if (auto* pods = dynamic_cast<WeaponBossRocket*>(enemy->weaponSp)) pods->isLeft = !pods->isLeft;
    infantry::Play(*enemy, "attack02");
    attackTypePara = kRocketSeconds;
    standReady = kRocketWindUp;
    rocketNum = 0;
  } else {
    isRocket = false;
    infantry::Play(*enemy, "stand");
  }
  if (count > 0) bb.attackTypeNum = (bb.attackTypeNum + 1) % count;
}

void Boss1State::Act() {
  if (isOver) return;
  LookAtTarget();
  // The cannons went while it was winding up a gun attack: nothing to fire with.
  if (!isRocket && boss1 && boss1->firstDeath) {
    LeaveAttackState();
    return;
  }
  const float dt = infantry::FrameTime(*enemy);
  attackTime += dt;
  if (attackTime <= standReady) return;
  allFireTime += dt;
  nowFireTime += dt;
  if (isRocket) {
    // The count is tested before it rises, so 0, 1 and 2 pass and a fourth rocket does not. They
    // leave roughly 0.3, 0.6 and 0.9 s after the wind-up; the attack then runs on without firing
    // until 2 s have passed.
    if (nowFireTime > kRocketInterval && rocketNum <= kMaxRocketIndex) {
      nowFireTime = 0;
      ++rocketNum;
      boss_attack::Fire(*enemy, enemy->weaponSp);
    }
  } else if (nowFireTime > shotDelta) {
    if (!isStartAttack) {
      isStartAttack = true;
      infantry::Play(*enemy, "attack01");
    }
    nowFireTime = 0;
    boss_attack::PlayGunSound(kGunSound);
    boss_attack::Fire(*enemy, enemy->weapon);
  }
  if (allFireTime > static_cast<float>(attackTypePara)) LeaveAttackState();
}

void Boss1State::LeaveAttackState() {
  isOver = true;
  enemy->LeaveAttack();
}
