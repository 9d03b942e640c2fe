/*
 * Records the order in which a state machine calls its states, so tests can compare whole call
 * sequences. The fixture builds an enemy with an AIControl and an empty machine; states added
 * through it append "<id>.<call>" to the one journal they share.
 */
#pragma once
// A state that writes what the machine does with it into a shared journal, and a fixture
// with one enemy object to drive.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai/AIControl.h"
#include "ai/FSMState.h"
#include "ai/FSMSystem.h"
#include "engine/core/World.h"

namespace ai_test {

using Journal = std::vector<std::string>;

class JournalState : public FSMState {
 public:
  JournalState(StateID id, engine::Transform* body, Journal* journal) : FSMState(nullptr, body), journal_(journal) {
    stateID = id;
  }
  void DoBeforeEntering() override {
    FSMState::DoBeforeEntering();
    Note("enter");
  }
  void DoBeforeLeaving() override { Note("leave"); }
  // The entry is written before the hook runs, so a transition made inside the hook is journaled
  // after its reason.
  void Reason() override {
    Note("reason");
    if (onReason) onReason();
  }
  void Act() override { Note("act"); }

  std::function<void()> onReason;

 private:
  void Note(const char* what) { journal_->push_back(std::string(StateIDName(stateID)) + "." + what); }
  Journal* journal_;
};

class FsmFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    enemyObject = world.CreateObject("enemy");
    control = enemyObject->AddComponent<AIControl>();
    control->fsm = std::make_unique<FSMSystem>();
  }

  std::unique_ptr<JournalState> Make(StateID id) {
    return std::make_unique<JournalState>(id, &enemyObject->transform(), &journal);
  }
  // The machine takes ownership. Use the returned pointer only if the state was accepted: a
  // refused duplicate is destroyed before this returns.
  JournalState* Add(StateID id) {
    auto s = Make(id);
    JournalState* raw = s.get();
    control->fsm->AddState(std::move(s));
    return raw;
  }
  FSMSystem& fsm() { return *control->fsm; }

  engine::World world;
  engine::GameObject* enemyObject = nullptr;
  AIControl* control = nullptr;
  Journal journal;
};

}  // namespace ai_test
