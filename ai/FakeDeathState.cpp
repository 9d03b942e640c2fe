/*
 * Disables the agent before playing hit02, so it no longer drives the enemy while the pose plays.
 */
#include "ai/FakeDeathState.h"

#include "ai/InfantryRules.h"
#include "enemies/Enemy.h"

FakeDeathState::FakeDeathState(Enemy* owner) : FSMState(owner, owner ? &owner->transform() : nullptr) {
  stateID = StateID::FakeDeath;
}

void FakeDeathState::DoBeforeEntering() {
  infantry::SetAgentEnabled(*enemy, false);
  infantry::Play(*enemy, "hit02");
}
