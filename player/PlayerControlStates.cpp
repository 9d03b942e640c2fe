/*
 * Filters drag into aim increments; Update does nothing until Start has built the touch controls.
 */
#include "player/PlayerControlStates.h"

#include <cmath>

#include "player/PlayerControlsTouch.h"

void PlayerControlStates::ViewState::SetNewRotation(float Yaw, float Pitch) {
  YawAdd = Yaw;
  // With yaw 10, pitch 4 becomes 0 while pitch 5 stays.
  PitchAdd = std::fabs(Pitch) < 0.5f * std::fabs(Yaw) ? 0.0f : Pitch;
}

PlayerControlStates::PlayerControlStates() = default;
// Defined here because unique_ptr needs the complete PlayerControlsTouch to delete it.
PlayerControlStates::~PlayerControlStates() = default;

void PlayerControlStates::Start() { TouchControls = std::make_unique<PlayerControlsTouch>(this); }

void PlayerControlStates::Update() {
  if (TouchControls) TouchControls->Update();
}
