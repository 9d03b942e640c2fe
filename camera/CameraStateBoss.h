#pragma once
// The boss entrance view: two points given in the boss's own space by its Boss row.
#include "camera/CameraState.h"

class CameraStateBoss : public CameraState {
 public:
  explicit CameraStateBoss(engine::Transform* rootTs);
  engine::Transform* GetDesiredCameraTransform() override;
  void Activate() override;

  engine::Transform* BossTs = nullptr;
  engine::Vector3 v3Pos{0, 0, 0};
  engine::Vector3 v3Dir{0, 0, 1};
};
