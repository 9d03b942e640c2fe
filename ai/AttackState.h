#pragma once
// The attack of a new-AI sniper or rocket man, by the monster's attack type: counted shots
// (each after the bullet's interval, with the attack warning running down before it), or a
// timed burst (after the wind-up, a shot every bullet interval for the given seconds, no
// warning). While it lasts the enemy counts among the level's attackers of its kind.

#include "ai/FSMState.h"

class AttackState : public FSMState {
 public:
  explicit AttackState(Enemy* owner);
  void DoBeforeEntering() override;
  void DoBeforeLeaving() override;
  void Reason() override {}
  void Act() override;

  void LeaveAttackState();

  bool isStartAttack = false;
  int shotNum = 0;
  float shotDelta = 0;
  bool isDelete = false;  // the attacker count has been given back
  int attackType = 0;
  int attackTypePara = 0;
  float standReady = 0;
  float shotTime = 0;
  float allFireTime = 0;
  float nowFireTime = 0;
  bool isOver = false;
};
