/*
 * Sends the enemy running to a point of its spawn record, then on arrival switches its agent off,
 * removes it and adds a kill.
 */
#include "ai/EscapeState.h"

#include "ai/InfantryRules.h"
#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "level/GameManager.h"
#include "level/ModeStateManager.h"

EscapeState::EscapeState(Enemy* owner) : FSMState(owner, owner ? &owner->transform() : nullptr) {
  stateID = StateID::Escape;
}

void EscapeState::DoBeforeEntering() {
  // Without an escape point he leaves from where he stands.
  if (!infantry::RecordPoint(*enemy, 0, infantry::CurrentWave(), aimPoint)) aimPoint = enemy->transform().position();
  infantry::SetAgentEnabled(*enemy, true);
  infantry::CrossFade(*enemy, infantry::kRun, kRunFade);
  infantry::WalkTo(*enemy, aimPoint, infantry::MoveSpeed(*enemy));
}

void EscapeState::Act() {
  // AgentRemaining is 0 for an enemy without an agent, so the real distance is checked as well
  // before he counts as arrived.
  if (infantry::AgentRemaining(*enemy) >= kArriveRemaining) return;
  if (engine::math::Distance(enemy->transform().position(), aimPoint) >= kArriveDistance) return;
  infantry::SetAgentEnabled(*enemy, false);
  enemy->DelayDestory();
  GameManager* gm = GameManager::Instance;
  if (gm && gm->modeManager) gm->modeManager->AddKill();
}
