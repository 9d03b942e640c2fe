#pragma once
// The aiming controller on the player object. After every other per-frame step it adds
// this frame's drag to the aim offset, clamps it to the view limits, turns the gun holder
// and the character, keeps the soldier on the jeep seat on vehicle levels and shows or
// hides the aim mark.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class Transform;
}
namespace _Scripts::CsvData {
struct Gun;
}

class Player;
class PlayerControlStates;

class FpsController : public engine::Component {
 public:
  const char* TypeName() const override { return "FpsController"; }
  // After the player's and the enemies' steps, before the camera follows the aim.
  int ExecutionOrder() const override { return 100; }
  void Start() override;
  void LateUpdate() override;

  PlayerControlStates* Controls = nullptr;
  engine::Vector3 pathOffset{0, 0, 0};  // base aim of the fighting position, Euler degrees
  engine::Vector3 viewOffset{0, 0, 0};  // the player's aim from it: x pitch, y yaw
  engine::Transform* gunTs = nullptr;   // "GunRoot" of the current holder
  Player* player = nullptr;
  float minViewOffsetX = -20, maxViewOffsetX = 10;
  float minViewOffsetY = -20, maxViewOffsetY = 20;
  const _Scripts::CsvData::Gun* data = nullptr;
  engine::Vector3 add{0, 0, 0};

  void SetViewOffset(bool isJeep);
  void ClampViewOffset();
  void Reset();
  void ResetModel();
  engine::Vector3 GetJeepPlayerPos() const;

 private:
  void AimStep();
  void TurnHolder();
};
