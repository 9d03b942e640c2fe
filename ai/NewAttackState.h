#pragma once
// A common-AI soldier's attack from his point: a wind-up (the AI record's ready time, with
// the attack warning running from full to empty), then the record's number of shots at its
// interval, then 0.3 s later the attack ends and the enemy's own end-of-attack rule decides
// what comes next.

#include "ai/FSMState.h"

class NewAttackState : public FSMState {
 public:
  explicit NewAttackState(Enemy* owner);
  void DoBeforeEntering() override;
  void DoBeforeLeaving() override;
  void Reason() override {}
  void Act() override;

  void FianlLeave();
  void LeaveAttackState();

  float leaveTime = 0;
  int shotNum = 0;
  int shotAimNum = 0;
  float shotDelta = 0;
  float aimDelta = 0;
  float readyAttackTime = 0;
  float shotTime = 0;
  // Not reset on entry: it is 0 after every completed attack (an attack cut short by death
  // carries its part of the wind-up into the enemy's next life).
  float attackTime = 0;
  bool isOver = false;
  bool isReady = false;

  static constexpr float kLeaveDelay = 0.3f;
  static constexpr float kPoseFade = 0.05f;
};
