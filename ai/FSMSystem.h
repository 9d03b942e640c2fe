#pragma once
// One enemy's state machine: the states it owns, in the order added, and the current one.
// The first state added becomes current without being entered; transitions search the
// states in order (at most a handful) and run leave, then enter.

#include <memory>
#include <vector>

#include "ai/FSMState.h"

class FSMSystem {
 public:
  FSMSystem() = default;
  FSMSystem(const FSMSystem&) = delete;
  FSMSystem& operator=(const FSMSystem&) = delete;

  // Refuses a null state and a second state of an id already held, with an error line.
  void AddState(std::unique_ptr<FSMState> s);
  // The id changes at once even when no state has it; the current state changes only when
  // one does. A transition to the current state leaves and enters it again.
  void PerformTransition(StateID stateID);

  StateID CurrentStateID() const { return currentStateID_; }
  void SetCurrentStateID(StateID id) { currentStateID_ = id; }
  FSMState* CurrentState() const { return currentState_; }
  void SetCurrentState(FSMState* state) { currentState_ = state; }

  const std::vector<std::unique_ptr<FSMState>>& states() const { return states_; }
  // The held state of that id, or null.
  FSMState* FindState(StateID id) const;

 private:
  std::vector<std::unique_ptr<FSMState>> states_;
  StateID currentStateID_ = StateID::NullStateID;
  FSMState* currentState_ = nullptr;
};
