#pragma once
// The per-enemy driver of its state machine: every frame the current state's Reason, then
// the (possibly new) current state's Act, then the countdown of a delayed transition. A
// delay that runs out while the enemy is in Death is spent without firing.

#include <array>
#include <functional>
#include <memory>

#include "ai/FSMSystem.h"
#include "engine/core/Component.h"

class AIControl : public engine::Component {
 public:
  const char* TypeName() const override { return "AIControl"; }
  void Update() override;

  // The ids an enemy's machine holds, Death first, by its E_EnemyType value and monster id.
  struct StateList {
    std::array<StateID, 8> ids{};
    int count = 0;
    const StateID* begin() const { return ids.data(); }
    const StateID* end() const { return ids.data() + count; }
  };
  static StateList StateIdsFor(int enemyType, int monsterId);

  // Builds the machine of an enemy (once per enemy object), with the state set of its type
  // and monster record. The machine rests in Death afterwards, not entered.
  void MakeFSM(Enemy* enemy, int enemyType, int monsterId);

  // At once; cancels a pending delay.
  void SetTransition(StateID stateID);
  // After `time` seconds of scaled time; a pending callback stays but the id wins.
  void SetTransition(float time, StateID tran);
  // Runs the callback after `time` seconds unless an id is also pending.
  void SetTransition(float time, std::function<void()> action);
  void Reset();

  std::unique_ptr<FSMSystem> fsm;
  float fTime = 0;  // seconds left of a pending delay; <= 0: none
  StateID delayStateID = StateID::NullStateID;
  std::function<void()> delayAction;
};
