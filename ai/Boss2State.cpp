/*
 * Fires one timed burst per entry. The phase read on entry selects the pose, the gun and its
 * sound, and Act keeps to that choice until LeaveAttackState ends the burst.
 */
#include "ai/Boss2State.h"

#include "ai/BossAttack.h"
#include "ai/InfantryRules.h"
#include "enemies/EnemyBoss2.h"

Boss2State::Boss2State(Enemy* owner) : FSMState(owner, owner ? &owner->transform() : nullptr) {
  stateID = StateID::Boss2;
}

void Boss2State::DoBeforeEntering() {
  FSMState::DoBeforeEntering();
  isStartAttack = false;
  enemy->blackBoard->isAttack = true;
  const boss_attack::Tuning t = boss_attack::Read(*enemy);
  attackType = t.attackType;
  attackTypePara = t.attackTypePara;
  standReady = t.standReady;
  shotDelta = t.shotDelta;
  allFireTime = nowFireTime = 0;
  attackTime = 0;
  isOver = false;
  const auto* boss2 = dynamic_cast<EnemyBoss2*>(enemy);
  // Stored for the whole attack: a phase change halfway does not swap the gun before the next
  // entry.
  isSecondStep = boss2 && boss2->isSecondStep;
  infantry::Play(*enemy, isSecondStep ? "idle02" : "idle01");
}

void Boss2State::Act() {
  if (isOver) return;
  LookAtTarget();
  const float dt = infantry::FrameTime(*enemy);
  attackTime += dt;
  if (attackTime <= standReady) return;
  allFireTime += dt;
  nowFireTime += dt;
  // The first shot needs the wait plus a full interval: with standReady at 1 s and shotDelta at
  // 0.2 s it comes just past 1.2 s, and the attack clip starts with it.
  if (nowFireTime > shotDelta) {
    if (!isStartAttack) {
      isStartAttack = true;
      infantry::Play(*enemy, isSecondStep ? "attack02" : "attack01");
    }
    nowFireTime = 0;
    if (isSecondStep) {
      boss_attack::PlayGunSound(kSecondGunSound);
      boss_attack::Fire(*enemy, enemy->weaponSp);
    } else {
      boss_attack::PlayGunSound(kMainGunSound);
      boss_attack::Fire(*enemy, enemy->weapon);
    }
  }
  if (allFireTime > static_cast<float>(attackTypePara)) {
    boss_attack::StopGunSound(kMainGunSound);
    LeaveAttackState();
  }
}

void Boss2State::LeaveAttackState() {
  isOver = true;
  enemy->LeaveAttack();
}
