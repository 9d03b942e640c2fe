/*
 * Holds a soldier at his attack point for a wait picked on entry, then sends him to attack or to
 * walk on. The blackboard's canShot carries over between entries and, for types 2 and 3, decides
 * both the length of the wait and the state that follows. Entry also sets isCover from the kind of
 * point, and leaving clears it.
 */
#include "ai/NewIdleState.h"

#include "ai/AIControl.h"
#include "ai/InfantryRules.h"
#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "level/GameManager.h"

NewIdleState::NewIdleState(Enemy* owner) : FSMState(owner, owner ? &owner->transform() : nullptr) {
  stateID = StateID::NewIdle;
}

void NewIdleState::DoBeforeEntering() {
  FSMState::DoBeforeEntering();
  BlackBoard& bb = *enemy->blackBoard;
  const auto* ai = infantry::AiOf(*enemy);
  standbyTime1 = ai ? ai->standbyTime1 : 0;
  standbyTime2 = ai ? ai->standbyTime2 : 0;
  standbyTime3 = ai ? ai->standbyTime3 : 0;
  if (bb.isFirstShot) {
    // Cleared here and not during the walk, because NewMoveState reads it on entry to decide
    // whether to keep the preset point.
    bb.isFirstShot = false;
    aimTime = standbyTime1;
  } else {
    switch (ai ? ai->type : 0) {
      case 1:
        aimTime = standbyTime2;
        break;
      case 2:
        // For example, with canShot true he waits standbyTime1 and attacks, which turns canShot
        // false; the next entry waits standbyTime2 and then moves, turning it true again.
        aimTime = bb.canShot ? standbyTime1 : standbyTime2;
        break;
      case 3:
        aimTime = bb.canShot ? standbyTime2 : standbyTime3;
        break;
      default:
        break;  // keeps the wait of the last entry
    }
  }
  idleTime = 0;
  sceneData = infantry::CurrentSceneData();
  if (infantry::IsCoverPoint(bb.moveIndex)) {
    bb.isCover = true;
    infantry::CrossFade(*enemy, infantry::kDownIdel, kPoseFade);
  } else {
    bb.isCover = false;
    infantry::CrossFade(*enemy, infantry::kIdel, kPoseFade);
  }
}

void NewIdleState::Act() {
  LookAtTarget();
  const GameManager* gm = GameManager::Instance;
  if (gm && gm->isTutor && !gm->isChangeAIIndex) return;
  if (infantry::IsAiIdle()) return;
  idleTime += infantry::FrameTime(*enemy);
  if (idleTime <= aimTime) return;
  BlackBoard& bb = *enemy->blackBoard;
  switch (infantry::AiType(*enemy)) {
    case 2:
    case 3:
      enemy->control->SetTransition(bb.canShot ? StateID::NewAttack : StateID::NewMove);
      // Inverted after the next state has been entered.
      bb.canShot = !bb.canShot;
      break;
    case 1:
      enemy->control->SetTransition(StateID::NewAttack);
      break;
    default:
      break;
  }
}

void NewIdleState::DoBeforeLeaving() {
  BlackBoard& bb = *enemy->blackBoard;
  bb.isCover = false;
  // Dying at the point gives it up; leaving alive keeps it marked, since he attacks from it or
  // NewMoveState releases it.
  if (bb.hp <= 0 && bb.moveIndex != -1) infantry::SetPointFlag(bb.moveIndex, false);
}
