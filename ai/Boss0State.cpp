/*
 * Plays one attack of the boss or of his dog per entry. Entry loads the tuning, chooses the attack
 * and starts its pose; Act waits out the wind-up and then hands each frame to ActBoss or ActDog.
 * The place in the boss's pattern is kept on the blackboard, so it carries over from one entry to
 * the next. Both paths end in LeaveAttackState, after which isOver keeps Act idle until the state
 * is entered again.
 */
#include "ai/Boss0State.h"

#include "ai/BossAttack.h"
#include "ai/InfantryRules.h"
#include "enemies/BossParts.h"
#include "enemies/EnemyBoss0.h"
#include "enemies/EnemyBoss0Dog.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "fx/MyAnimName.h"
#include "weapons/WeaponBossGrenade.h"

Boss0State::Boss0State(Enemy* owner) : FSMState(owner, owner ? &owner->transform() : nullptr) {
  stateID = StateID::Boss0;
  isBigBoss = owner && owner->blackBoard && owner->blackBoard->monsterId == boss_parts::kBoss0Id;
}

void Boss0State::DoBeforeEntering() {
  FSMState::DoBeforeEntering();
  BlackBoard& bb = *enemy->blackBoard;
  isStartAttack = false;
  bb.isAttack = true;
  const boss_attack::Tuning t = boss_attack::Read(*enemy);
  attackType = t.attackType;
  attackTypePara = t.attackTypePara;
  standReady = t.standReady;
  shotDelta = t.shotDelta;
  dogNum = 0;
  attackTime = 0;
  isOver = false;
  allFireTime = nowFireTime = 0;
  const int count = static_cast<int>(attackArry.size());
  // An empty pattern has no entry to read, and the modulo at the end would divide by zero.
  if (count <= 0) return;
  if (bb.attackTypeNum < 0 || bb.attackTypeNum >= count) bb.attackTypeNum = 0;
  if (isBigBoss) {
    const int item = attackArry[static_cast<size_t>(bb.attackTypeNum)];
    if (item != 0) {
      shotDelta = kThrowWindUp;
      isGrenade = true;
      // Pattern values are one higher than the object index, because 0 means the gun: 1 shows
      // object 0 and 2 shows object 1. The weapon's type gets the same index, so the thing in his
      // hand matches what is thrown.
      if (auto* boss = dynamic_cast<EnemyBoss0*>(enemy)) boss->ShowObj(item - 1);
      if (auto* arm = dynamic_cast<WeaponBossGrenade*>(enemy->weaponSp)) arm->type = item - 1;
      infantry::Play(*enemy, MyAnimName::Throw);
    } else {
      isGrenade = false;
      infantry::Play(*enemy, MyAnimName::Idel);
    }
  } else {
    isGrenade = enemy->world().random().Range(0, 2) == 0;
    if (isGrenade)
      if (auto* dog = dynamic_cast<EnemyBoss0Dog*>(enemy)) boss_parts::Show(dog->ballFx, true);
    infantry::Play(*enemy, "stand02");
  }
  bb.attackTypeNum = (bb.attackTypeNum + 1) % count;
}

void Boss0State::Act() {
  if (isOver) return;
  LookAtTarget();
  const float dt = infantry::FrameTime(*enemy);
  attackTime += dt;
  // The fire clocks start only after this wait. With standReady at 1 s, a throw that winds up for
  // 1 s is released just past 2 s into the attack.
  if (attackTime <= standReady) return;
  allFireTime += dt;
  nowFireTime += dt;
  if (isBigBoss)
    ActBoss();
  else
    ActDog();
}

void Boss0State::ActBoss() {
  if (isGrenade) {
    if (nowFireTime <= shotDelta) return;
    nowFireTime = 0;
    if (auto* boss = dynamic_cast<EnemyBoss0*>(enemy)) boss->HideObj();
    boss_attack::Fire(*enemy, enemy->weaponSp);
    LeaveAttackState();
    return;
  }
  if (nowFireTime > shotDelta) {
    if (!isStartAttack) {
      isStartAttack = true;
      infantry::Play(*enemy, MyAnimName::Shot);
    }
    boss_attack::PlayGunSound(kBossGunSound);
    // Starts the next interval from zero, so the first shot also comes a full interval after the
    // wait.
    nowFireTime = 0;
    boss_attack::Fire(*enemy, enemy->weapon);
  }
  if (allFireTime > static_cast<float>(attackTypePara)) LeaveAttackState();
}

void Boss0State::ActDog() {
  if (!isGrenade) {
    if (nowFireTime > shotDelta) {
      if (!isStartAttack) {
        isStartAttack = true;
        infantry::Play(*enemy, "attack01");
      }
      nowFireTime = 0;
      ++dogNum;
      boss_attack::Fire(*enemy, enemy->weaponSp);
    }
    // At least one shot: a row asking for none still ends the attack.
    if (dogNum >= attackTypePara && dogNum > 0) LeaveAttackState();
    return;
  }
  if (!isStartAttack) {
    isStartAttack = true;
    infantry::Play(*enemy, "attack02");
  }
  // The clock restarts at the shot, so a second ball would need about 1.0 s in all. The attack
  // ends past 0.9 s, which leaves one shot at normal frame lengths.
  if (nowFireTime > kBallShotAt) {
    nowFireTime = 0;
    if (auto* dog = dynamic_cast<EnemyBoss0Dog*>(enemy)) boss_parts::Show(dog->ballFx, false);
    boss_attack::Fire(*enemy, enemy->weapon);
  }
  if (allFireTime > kBallAttackEnds) LeaveAttackState();
}

void Boss0State::LeaveAttackState() {
  isOver = true;
  enemy->LeaveAttack();
}
