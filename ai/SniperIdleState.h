#pragma once
// A new-AI sniper or rocket man stands at his spot facing the player and, after the
// monster's idle time (not counted while the player is dead or the fight has not started),
// attacks.

#include "ai/FSMState.h"

class SniperIdleState : public FSMState {
 public:
  explicit SniperIdleState(Enemy* owner);
  void DoBeforeEntering() override;
  void Reason() override {}
  void Act() override;

  float idleTime = 0;
  float standbyTime = 0;
};
