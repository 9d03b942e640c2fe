#pragma once
// Where a transport vehicle's run ends: at its exit it simply goes back to its pool, without
// counting as a kill.

#include "ai/FSMState.h"

class CarIdelState : public FSMState {
 public:
  explicit CarIdelState(Enemy* owner);
  void DoBeforeEntering() override;
  void Reason() override {}
  void Act() override {}
};
