#pragma once
// A soldier leaving a transport walks straight (not over the navigation mesh) to the drop
// point the vehicle gave him; one let down from a helicopter slides down with his gun put
// away. There he starts his walk to an attack point. The last step lands on the drop point
// rather than passing it, so a long frame never makes him swing back and forth around it.

#include "ai/FSMState.h"

namespace engine {
class GameObject;
}

class SpawnMoveState : public FSMState {
 public:
  explicit SpawnMoveState(Enemy* owner);
  void DoBeforeEntering() override;
  void DoBeforeLeaving() override;
  void Reason() override {}
  void Act() override;

  void UpdatePosition();

  engine::Vector3 aimPoint{0, 0, 0};
  float speed = 6;
  bool isFly = false;
  engine::GameObject* gunObj = nullptr;

  static constexpr float kSpeed = 6.0f;
  static constexpr float kFlyHeight = 2.0f;  // higher than this he rides a helicopter
  static constexpr float kArriveDistance = 0.4f;
};
