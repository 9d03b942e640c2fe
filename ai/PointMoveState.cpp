/*
 * Walks an enemy over the navigation agent to a random point of its spawn record. The constructor
 * settles once whether the owner is a boss or a dog, and Reason uses that on arrival to choose
 * between BossIdle and NewMove.
 */
#include "ai/PointMoveState.h"

#include "ai/AIControl.h"
#include "ai/InfantryRules.h"
#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "level/EnemyData.h"
#include "util/HelpUtil.h"

PointMoveState::PointMoveState(Enemy* owner) : FSMState(owner, owner ? &owner->transform() : nullptr) {
  stateID = StateID::PointMove;
  // The first boss's row 1001 is the boss itself; the other rows of its type are its dog.
  if (owner && owner->blackBoard) {
    const E_EnemyType t = owner->type;
    const bool boss0 = t == E_EnemyType::Boss0;
    isBoss = (boss0 && owner->blackBoard->monsterId == 1001) || t == E_EnemyType::Boss1 || t == E_EnemyType::Boss2;
    isDog = boss0 && !isBoss;
  }
}

void PointMoveState::DoBeforeEntering() {
  FSMState::DoBeforeEntering();
  const int count = enemy->enemyData ? static_cast<int>(enemy->enemyData->pointArry.size()) : 0;
  // The previous index is passed in as the one to avoid; with no points it is left as it was, and
  // a failed lookup below makes the enemy's own position the goal.
  if (count > 0) moveIndex = HelpUtil::GetRdNum(count, moveIndex, 0);
  sceneData = infantry::CurrentSceneData();
  if (!infantry::RecordPoint(*enemy, moveIndex, infantry::CurrentWave(), aimPoint))
    aimPoint = enemy->transform().position();
  infantry::SetAgentEnabled(*enemy, true);
  infantry::WalkTo(*enemy, aimPoint, infantry::MoveSpeed(*enemy));
  infantry::CrossFade(*enemy, infantry::kRun, kRunFade);
}

void PointMoveState::Reason() {
  if (infantry::AgentRemaining(*enemy) >= kArriveRemaining) return;
  // Both tests must pass: less than 0.5 of path left on the agent and less than 2 in a straight
  // line to the point.
  if (engine::math::Distance(enemy->transform().position(), aimPoint) >= kArriveDistance) return;
  if (isBoss || isDog) {
    infantry::SetAgentEnabled(*enemy, false);
    enemy->control->fsm->PerformTransition(StateID::BossIdle);
  } else {
    // The agent can stay on here, as NewMoveState enables it on entry and gives it a new
    // destination.
    enemy->control->fsm->PerformTransition(StateID::NewMove);
  }
}
