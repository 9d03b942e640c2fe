#pragma once
#include "camera/CameraState.h"

// The menu, shop and first-person views: the node sits on the "pos" mark looking at "dir".
class CameraStateFixed : public CameraState {
 public:
  explicit CameraStateFixed(engine::Transform* rootTs);
  engine::Transform* GetDesiredCameraTransform() override;

  engine::Transform* posTs = nullptr;
  engine::Transform* lookAtTs = nullptr;
};
