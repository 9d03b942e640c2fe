#pragma once
// The death view: the camera rises from where it was and looks down at the fallen soldier.
#include "camera/CameraState.h"

class CameraStateDeath : public CameraState {
 public:
  explicit CameraStateDeath(engine::Transform* rootTs);
  engine::Transform* GetDesiredCameraTransform() override;
  void Activate() override;

  engine::Transform* posTs = nullptr;   // the "pos" mark
  engine::Transform* target = nullptr;  // the player's model
  engine::Vector3 aimPos{0, 0, 0};

  static constexpr float kRise = 5.0f;  // above and behind the soldier
};
