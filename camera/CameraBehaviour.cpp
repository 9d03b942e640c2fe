/*
 * Holds one state object per camera view and passes requests for the desired transform to the
 * active one. Awake builds the states from the rig's children and enters Ready; from then on
 * SwitchState leaves the old state, enters the new one and sets the flags that describe the
 * change. The map owns the states, while state_ only points into it.
 */
#include "camera/CameraBehaviour.h"

#include <string_view>

#include "camera/CameraState3RD.h"
#include "camera/CameraStateBoss.h"
#include "camera/CameraStateDeath.h"
#include "camera/CameraStateFps.h"
#include "camera/CameraStateReady.h"
#include "camera/CameraStateShop.h"
#include "camera/CameraStateWin.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

using engine::Transform;

CameraBehaviour::CameraBehaviour() = default;
CameraBehaviour::~CameraBehaviour() = default;

void CameraBehaviour::Awake() {
  BuildStates();
  SwitchState(E_State::Ready, false);
}

// Runs from Awake, before state_ is set. Clearing the map destroys the states, so a call with a
// state active would leave state_ dangling.
void CameraBehaviour::BuildStates() {
  States.clear();
  auto child = [this](std::string_view name) -> Transform* {
    for (Transform* c : transform().children())
      if (c->gameObject().name() == name) return c;
    // The rig is scene content; a missing view is made empty so the game still runs.
    engine::Log::Error("camera rig lacks '" + std::string(name) + "'");
    return &world().CreateObject(std::string(name), &transform())->transform();
  };
  States[E_State::Ready] = std::make_unique<CameraStateReady>(child("ReadyCamera"));
  States[E_State::Fps] = std::make_unique<CameraStateFps>(child("FpsCamera"));
  States[E_State::ThirdPerson] = std::make_unique<CameraState3RD>(child("3RDCamera"));
  // Same class as ThirdPerson; the two views differ only in the marks under their rig child.
  States[E_State::Jeep] = std::make_unique<CameraState3RD>(child("JeepCamera"));
  States[E_State::Death] = std::make_unique<CameraStateDeath>(child("DeathCamera"));
  States[E_State::Shop] = std::make_unique<CameraStateShop>(child("ShopCamera"));
  States[E_State::Win] = std::make_unique<CameraStateWin>(child("WinCamera"));
  States[E_State::LookBoss] = std::make_unique<CameraStateBoss>(child("BossCamera"));
}

// Switching to the state already active is not skipped: it is deactivated and activated again,
// which makes it look up its targets anew.
void CameraBehaviour::SwitchState(E_State InState, bool isSlow) {
  auto it = States.find(InState);
  if (it == States.end()) return;  // JeepMove has no state
  // The old state is left before the new one is entered, and stateType_ is read before it is
  // overwritten: going from LookBoss to Fps sets isBossOut, and the next switch clears it.
  if (state_) {
    state_->Deactivate();
    isBossOut = stateType_ == E_State::LookBoss;
  }
  isSlowChange = isSlow;
  isForceChange = !isSlow;
  isBossIn = InState == E_State::LookBoss;
  state_ = it->second.get();
  stateType_ = InState;
  state_->Activate();
  is3RD = InState == E_State::ThirdPerson || InState == E_State::Jeep;
}

Transform* CameraBehaviour::GetDesiredCameraTransform() {
  return state_ ? state_->GetDesiredCameraTransform() : nullptr;
}
