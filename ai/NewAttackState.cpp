/*
 * Plays one attack: Act turns the soldier to the player, counts the wind-up, then fires one shot
 * per interval until the record's number is reached. The last shot, or a call to LeaveAttackState,
 * sets isOver, after which Act just counts the leave delay and then calls the enemy's LeaveAttack.
 */
#include "ai/NewAttackState.h"

#include "ai/InfantryRules.h"
#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "level/GameManager.h"

NewAttackState::NewAttackState(Enemy* owner) : FSMState(owner, owner ? &owner->transform() : nullptr) {
  stateID = StateID::NewAttack;
}

void NewAttackState::DoBeforeEntering() {
  FSMState::DoBeforeEntering();
  const auto* ai = infantry::AiOf(*enemy);
  isReady = true;
  readyAttackTime = ai ? ai->readyAttackTime : 0;
  shotDelta = ai ? ai->attackIntervalTime : 0;
  shotAimNum = ai ? ai->attackTimes : 0;
  isOver = false;
  shotNum = 0;
  infantry::CrossFade(*enemy, infantry::kShotIdel, kPoseFade);
  enemy->blackBoard->isNewAttackState = true;
}

void NewAttackState::Act() {
  const float dt = infantry::FrameTime(*enemy);
  if (isOver) {
    leaveTime += dt;
    // Every frame until the enemy's rule moves it on (a rule may also keep it here).
    if (leaveTime > kLeaveDelay) FianlLeave();
    return;
  }
  LookAtTarget();
  attackTime += dt;
  if (isReady) {
    aimDelta = readyAttackTime;
    // The share of the wind-up still left: with a ready time of 2 and 0.5 elapsed it is 0.75. The
    // test above zero also prevents a division by zero.
    if (readyAttackTime > 0) enemy->UpdateAttack((readyAttackTime - attackTime) / readyAttackTime);
  } else {
    aimDelta = shotDelta;
  }
  if (attackTime <= aimDelta) return;
  enemy->HideAttack();
  isReady = false;
  attackTime = 0;
  GameManager* gm = GameManager::Instance;
  if (gm && gm->isTutor && !gm->isTutorPause) gm->SetTutorTime();
  infantry::FireAtPlayer(*enemy);
  shotNum += 1;
  // Counted after firing, so a record with 0 shots, or no record, still fires once.
  if (shotNum >= shotAimNum) {
    leaveTime = 0;
    isOver = true;
  }
}

void NewAttackState::FianlLeave() { enemy->LeaveAttack(); }

void NewAttackState::LeaveAttackState() {
  leaveTime = 0;
  isOver = true;
}

void NewAttackState::DoBeforeLeaving() {
  BlackBoard& bb = *enemy->blackBoard;
  bb.isNewAttackState = false;
  // A dead soldier frees his attack point for others; a living one keeps it. An index of -1 means
  // he holds none.
  if (bb.hp <= 0 && bb.moveIndex != -1) infantry::SetPointFlag(bb.moveIndex, false);
}
