#pragma once
// The attack of the first boss and of his dog. The boss runs his pattern: gun, gun, a thrown
// charge, a thrown fire bottle, and round again from the first attack after each entrance; a
// throw winds up 1 s with the charge or the bottle in his hand. The dog picks at random between
// its charged ball (one shot, 0.5 s into the attack) and a string of gun shots.

#include <vector>

#include "ai/FSMState.h"

class Boss0State : public FSMState {
 public:
  explicit Boss0State(Enemy* owner);
  void DoBeforeEntering() override;
  void Reason() override {}
  void Act() override;
  void LeaveAttackState();

  bool isBigBoss = false;  // the boss himself (monster 1001), not the dog
  int dogNum = 0;          // shots of the dog's gun so far
  bool isStartAttack = false;
  float shotDelta = 0;
  int attackType = 0;
  int attackTypePara = 0;
  float standReady = 0;
  float allFireTime = 0;
  float nowFireTime = 0;
  float attackTime = 0;
  bool isOver = false;
  bool isGrenade = false;  // a throw (the boss) or the charged ball (the dog)
  std::vector<int> attackArry{0, 0, 1, 2};

  static constexpr float kThrowWindUp = 1.0f;
  static constexpr float kBallShotAt = 0.5f;
  static constexpr float kBallAttackEnds = 0.9f;
  static constexpr int kBossGunSound = 902;

 private:
  void ActBoss();
  void ActDog();
};
