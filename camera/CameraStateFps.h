#pragma once
// The view down the gun: while active, the rig child rides on the player's current gun
// holder, so its marks turn with the aim.
#include "camera/CameraStateFixed.h"

class CameraStateFps : public CameraStateFixed {
 public:
  explicit CameraStateFps(engine::Transform* rootTs);
  void Activate() override;
  void Deactivate() override;

  engine::Transform* m_ts = nullptr;      // the rig child
  engine::Transform* rigTs = nullptr;     // where it goes back to
  engine::Transform* playerTs = nullptr;  // the gun holder it rides on
};
