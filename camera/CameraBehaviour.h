#pragma once
// The camera rig: owns one camera state per view of the game, built from the rig's named
// children ("ReadyCamera", "FpsCamera", "3RDCamera", ...) and their marks, and switches
// between them. The game camera follows the active state's desired transform.

#include <cstdint>
#include <map>
#include <memory>

#include "camera/CameraState.h"
#include "engine/core/Component.h"

class CameraBehaviour : public engine::Component {
 public:
  enum class E_State : std::int32_t {
    Ready = 0,
    Fps = 1,
    ThirdPerson = 2,
    Jeep = 3,
    JeepMove = 4,  // no state in the rig; never selected
    Death = 5,
    Shop = 6,
    Win = 7,
    LookBoss = 8,
  };

  CameraBehaviour();
  ~CameraBehaviour() override;
  const char* TypeName() const override { return "CameraBehaviour"; }
  void Awake() override;

  CameraState* State() const { return state_; }
  E_State StateType() const { return stateType_; }
  bool isSlowChange = false;   // the last switch asked for a slow blend
  bool isForceChange = false;  // the next camera update snaps
  bool is3RD = false;          // ThirdPerson or Jeep
  bool isBossIn = false;       // LookBoss is active
  bool isBossOut = false;      // returning from LookBoss
  std::map<E_State, std::unique_ptr<CameraState>> States;

  void SwitchState(E_State InState, bool isSlow);
  void SwitchReady() { SwitchState(E_State::Ready, false); }
  void SwitchFps() { SwitchState(E_State::Fps, true); }
  void Switch3RD() { SwitchState(E_State::ThirdPerson, true); }
  void SwitchJeepShot() { SwitchState(E_State::Jeep, false); }
  void SwitchDeath() { SwitchState(E_State::Death, true); }
  void SwitchShop() { SwitchState(E_State::Shop, true); }
  void SwitchWin() { SwitchState(E_State::Win, true); }
  void SwitchLookBoss() { SwitchState(E_State::LookBoss, false); }

  // The active state's desired transform; null with no active state.
  engine::Transform* GetDesiredCameraTransform();

 private:
  void BuildStates();

  CameraState* state_ = nullptr;
  E_State stateType_ = E_State::Ready;
};
