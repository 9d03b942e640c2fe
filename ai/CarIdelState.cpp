/*
 * Hands a vehicle back to its pool the moment the state is entered.
 */
#include "ai/CarIdelState.h"

#include "enemies/Enemy.h"

CarIdelState::CarIdelState(Enemy* owner) : FSMState(owner, owner ? &owner->transform() : nullptr) {
  stateID = StateID::CarIdel;
}

void CarIdelState::DoBeforeEntering() { enemy->ReturnObj(); }
