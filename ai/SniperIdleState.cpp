/*
 * Keeps a soldier facing the player while his standby time runs, then switches him to
 * StateID::Attack.
 */
#include "ai/SniperIdleState.h"

#include "ai/AIControl.h"
#include "ai/InfantryRules.h"
#include "enemies/Enemy.h"

SniperIdleState::SniperIdleState(Enemy* owner) : FSMState(owner, owner ? &owner->transform() : nullptr) {
  stateID = StateID::SniperIdle;
}

void SniperIdleState::DoBeforeEntering() {
  FSMState::DoBeforeEntering();
  idleTime = 0;
  const auto* monster = infantry::MonsterOf(*enemy);
  standbyTime = monster ? monster->standbyTime : 0;
  infantry::Play(*enemy, infantry::kIdel);
}

void SniperIdleState::Act() {
  LookAtTarget();
  if (infantry::IsAiIdle()) return;
  idleTime += infantry::FrameTime(*enemy);
  // Without a monster record the wait is 0, so the first counted frame that has any length starts
  // the attack.
  if (idleTime > standbyTime) enemy->control->SetTransition(StateID::Attack);
}
