#pragma once
// An empty state: it does nothing, and no machine holds it.

#include "ai/FSMState.h"

class DogBirthState : public FSMState {
 public:
  explicit DogBirthState(Enemy* owner) : FSMState(owner, nullptr) { stateID = StateID::DogBirth; }
  void DoBeforeEntering() override {}
  void Reason() override {}
  void Act() override {}
};
