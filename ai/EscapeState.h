#pragma once
// The escort gunman runs for the first point of his spawn record; reaching it he leaves the
// field (back to his pool at once) and counts as killed.

#include "ai/FSMState.h"

class EscapeState : public FSMState {
 public:
  explicit EscapeState(Enemy* owner);
  void DoBeforeEntering() override;
  void Reason() override {}
  void Act() override;

  engine::Vector3 aimPoint{0, 0, 0};

  static constexpr float kArriveRemaining = 1.0f;
  static constexpr float kArriveDistance = 2.0f;
  static constexpr float kRunFade = 0.2f;
};
