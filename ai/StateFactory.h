#pragma once
// Builds the state object of an id for an enemy. Ids without a state class give nothing
// (and their value is logged), which AddState then refuses.

#include <memory>

#include "ai/FSMState.h"

class StateFactory {
 public:
  static std::unique_ptr<FSMState> Cretate(StateID state, Enemy* enemy);
};
