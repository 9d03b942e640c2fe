#include "ai/NewMoveState.h"

#include "ai/AIControl.h"
#include "ai/InfantryRules.h"
#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"

NewMoveState::NewMoveState(Enemy* owner) : FSMState(owner, owner ? &owner->transform() : nullptr) {
  stateID = StateID::NewMove;
}

void NewMoveState::DoBeforeEntering() {
  BlackBoard& bb = *enemy->blackBoard;
  infantry::SetAgentEnabled(*enemy, true);
  sceneData = infantry::CurrentSceneData();
  if (!bb.isFirstShot || infantry::IsPointFlagged(bb.moveIndex)) {
    const int free = infantry::TakeFreeAttackPoint();
    if (free >= 0) bb.moveIndex = free;
  }
  // A segment without attack points leaves the soldier where he stands.
  if (!infantry::AttackPoint(bb.moveIndex, aimPoint)) aimPoint = enemy->transform().position();
  // The point held before is given up first, so a walk back to that same point (every
  // point taken, the random pick fell on it) leaves it marked.
  SetFlag();
  infantry::SetPointFlag(bb.moveIndex, true);
  bb.preIndex = bb.moveIndex;
  infantry::WalkTo(*enemy, aimPoint, infantry::MoveSpeed(*enemy));
  infantry::CrossFade(*enemy, infantry::kRun, kRunFade);
}

void NewMoveState::SetFlag() {
  const BlackBoard& bb = *enemy->blackBoard;
  if (bb.preIndex != -1) infantry::SetPointFlag(bb.preIndex, false);
}

void NewMoveState::Reason() {
  if (infantry::AgentRemaining(*enemy) >= kArriveRemaining) return;
  if (engine::math::Distance(enemy->transform().position(), aimPoint) >= kArriveDistance) return;
  infantry::SetAgentEnabled(*enemy, false);
  enemy->control->fsm->PerformTransition(StateID::NewIdle);
}

void NewMoveState::DoBeforeLeaving() {
  if (enemy->blackBoard->hp <= 0) SetFlag();
}
