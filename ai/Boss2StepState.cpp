/*
 * Plays the hit clip and counts frame time until BossIdle takes over.
 */
#include "ai/Boss2StepState.h"

#include "ai/AIControl.h"
#include "ai/InfantryRules.h"
#include "enemies/Enemy.h"

Boss2StepState::Boss2StepState(Enemy* owner) : FSMState(owner, owner ? &owner->transform() : nullptr) {
  stateID = StateID::Boss2Step;
}

void Boss2StepState::DoBeforeEntering() {
  // Without this a second entry would end at once.
  fTime = 0;
  infantry::Play(*enemy, "hit01");
}

void Boss2StepState::Act() {
  fTime += infantry::FrameTime(*enemy);
  if (fTime > kReelSeconds) enemy->control->SetTransition(StateID::BossIdle);
}
