#pragma once
// A boss's pause between its walk and its attack: it faces the player and waits its idle time
// (the first boss sometimes taunts instead of standing), then attacks. The wait stops while
// the fight is held.

#include "ai/FSMState.h"

class BossIdleState : public FSMState {
 public:
  explicit BossIdleState(Enemy* owner);
  void DoBeforeEntering() override;
  void Reason() override {}
  void Act() override;

  float idleTime = 0;
  float standbyTime = 0;

  static constexpr float kStand02Seconds = 3.5f;
};
