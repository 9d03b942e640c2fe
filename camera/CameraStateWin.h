#pragma once
// The win view: framed on the soldier from the front, one of four mark pairs ("pos0".."pos3",
// "dir0".."dir3") chosen by the gun in hand: 0 on foot, the jeep number with a vehicle gun.
#include <array>

#include "camera/CameraState.h"

class CameraStateWin : public CameraState {
 public:
  explicit CameraStateWin(engine::Transform* rootTs);
  engine::Transform* GetDesiredCameraTransform() override;
  void Activate() override;

  std::array<engine::Transform*, 4> posTs{};
  std::array<engine::Transform*, 4> lookAtTs{};
  engine::Transform* playerTs = nullptr;
  Player* m_player = nullptr;
  int index = 0;
};
