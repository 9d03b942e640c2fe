#pragma once
// The third-person and vehicle views: behind the soldier, with the marks turned to the gun
// holder's aim (pitch and yaw), so aiming moves the view with the gun.
#include "camera/CameraState.h"

class CameraState3RD : public CameraState {
 public:
  explicit CameraState3RD(engine::Transform* rootTs);
  engine::Transform* GetDesiredCameraTransform() override;
  void Activate() override;

  engine::Transform* posTs = nullptr;
  engine::Transform* lookAtTs = nullptr;
  engine::Transform* playerTs = nullptr;  // the player's model
  engine::Quaternion aimRot{1, 0, 0, 0};
  Player* m_player = nullptr;
};
