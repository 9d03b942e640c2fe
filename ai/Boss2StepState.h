#pragma once
// The big flying boss's phase change: it reels for 2 s, then idles into its second phase.

#include "ai/FSMState.h"

class Boss2StepState : public FSMState {
 public:
  explicit Boss2StepState(Enemy* owner);
  void DoBeforeEntering() override;
  void Reason() override {}
  void Act() override;

  float fTime = 0;

  static constexpr float kReelSeconds = 2.0f;
};
