/*
 * Runs one attack from entry to exit. Entry reads the tuning from the monster and bullet tables
 * and counts the enemy in as an attacker, Act times the shots, and LeaveAttackState stops the
 * firing and tells the enemy. Leaving the state gives the attacker count back.
 */
#include "ai/AttackState.h"

#include "ai/InfantryRules.h"
#include "enemies/Enemy.h"
#include "level/GameManager.h"
#include "tables/CsvUtils.h"

AttackState::AttackState(Enemy* owner) : FSMState(owner, owner ? &owner->transform() : nullptr) {
  stateID = StateID::Attack;
}

void AttackState::DoBeforeEntering() {
  FSMState::DoBeforeEntering();
  BlackBoard& bb = *enemy->blackBoard;
  const auto* monster = infantry::MonsterOf(*enemy);
  const auto* bullet = _Scripts::CsvDataUtil::CsvUtils::GetBullet(bb.bulletId);
  isDelete = false;
  isStartAttack = false;
  attackType = monster ? monster->attackType : 0;
  attackTypePara = monster ? monster->attackTypeParameter : 0;
  standReady = monster ? monster->readyAttackTime : 0;
  shotDelta = bullet ? bullet->interval : 0;
  allFireTime = nowFireTime = 0;
  isOver = false;
  if (GameManager* gm = GameManager::Instance) gm->AddAttack(bb.monsterType);
  bb.attackTime = 0;
  bb.isAttack = true;
  bb.isAttackLeave = false;
  shotNum = 0;
  infantry::Play(*enemy, infantry::kIdel);
}

void AttackState::Act() {
  if (isOver) return;
  LookAtTarget();
  BlackBoard& bb = *enemy->blackBoard;
  const float dt = infantry::FrameTime(*enemy);
  bb.attackTime += dt;
  switch (attackType) {
    case 1:
      if (bb.attackTime <= shotDelta) {
        // The value falls from near 1 to 0: with an interval of 2 s and 0.5 s gone it is 0.75. The
        // test avoids dividing by a zero interval.
        if (shotDelta > 0) enemy->UpdateAttack((shotDelta - bb.attackTime) / shotDelta);
        return;
      }
      infantry::Play(*enemy, infantry::kShot);
      bb.attackTime = 0;
      infantry::FireAtPlayer(*enemy);
      shotNum += 1;
      // Tested after the shot, so a parameter of 0 still gives one shot. Here the parameter counts
      // shots; in the burst below it is seconds.
      if (shotNum >= attackTypePara) LeaveAttackState();
      return;
    case 2:
      if (bb.attackTime <= standReady) return;
      allFireTime += dt;
      nowFireTime += dt;
      if (nowFireTime > shotDelta) {
        isStartAttack = true;
        nowFireTime = 0;
        infantry::FireAtPlayer(*enemy);
      }
      if (allFireTime > static_cast<float>(attackTypePara)) LeaveAttackState();
      return;
    default:
      return;
  }
}

void AttackState::LeaveAttackState() {
  enemy->HideAttack();
  isOver = true;
  enemy->LeaveAttack();
}

void AttackState::DoBeforeLeaving() {
  BlackBoard& bb = *enemy->blackBoard;
  // Gives the count back once per entry, even if leaving runs twice.
  if (!isDelete) {
    isDelete = true;
    if (GameManager* gm = GameManager::Instance) gm->DeleteAttack(bb.monsterType);
  }
  bb.isAttack = false;
  enemy->HideAttack();
}
