/*
 * Holds the states of one machine and switches between them by id, calling leave on the old state
 * and enter on the new.
 */
#include "ai/FSMSystem.h"

#include <string>

#include "engine/core/Log.h"

void FSMSystem::AddState(std::unique_ptr<FSMState> s) {
  if (!s) {
    engine::Log::Error("FSM ERROR: Null reference is not allowed");
    return;
  }
  if (states_.empty()) {
    currentState_ = s.get();
    currentStateID_ = s->ID();
    states_.push_back(std::move(s));
    return;
  }
  if (FindState(s->ID())) {
    engine::Log::Error(std::string("FSM ERROR: Impossible to add state ") + std::string(StateIDName(s->ID())) +
                       " because state has already been added");
    return;
  }
  states_.push_back(std::move(s));
}

FSMState* FSMSystem::FindState(StateID id) const {
  for (const auto& s : states_)
    if (s->ID() == id) return s.get();
  return nullptr;
}

void FSMSystem::PerformTransition(StateID stateID) {
  currentStateID_ = stateID;
  FSMState* next = FindState(stateID);
  if (!next) return;
  if (currentState_) currentState_->DoBeforeLeaving();
  // The pointer moves before the enter call, so a transition made while entering leaves the new
  // state, not the old one.
  currentState_ = next;
  currentState_->DoBeforeEntering();
}
