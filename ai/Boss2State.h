#pragma once
// The attack of the flying boss: a burst of its main gun, or of its second gun once the big
// boss is in its second phase.

#include "ai/FSMState.h"

class Boss2State : public FSMState {
 public:
  explicit Boss2State(Enemy* owner);
  void DoBeforeEntering() override;
  void Reason() override {}
  void Act() override;
  void LeaveAttackState();

  bool isStartAttack = false;
  float shotDelta = 0;
  int attackType = 0;
  int attackTypePara = 0;
  float standReady = 0;
  float allFireTime = 0;
  float nowFireTime = 0;
  float attackTime = 0;
  bool isOver = false;
  bool isSecondStep = false;

  static constexpr int kMainGunSound = 901;
  static constexpr int kSecondGunSound = 902;
};
