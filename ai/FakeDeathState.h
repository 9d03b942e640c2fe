#pragma once
// The second boss's collapse: it stops where it is and plays its knocked-down pose.

#include "ai/FSMState.h"

class FakeDeathState : public FSMState {
 public:
  explicit FakeDeathState(Enemy* owner);
  void DoBeforeEntering() override;
  void Reason() override {}
  void Act() override {}
};
