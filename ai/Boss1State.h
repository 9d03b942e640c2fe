#pragma once
// The attack of the second boss. Its pattern is gun, gun, rockets; once its cannons are blown
// off (its first damage stage) every attack is a rocket attack. A rocket attack fires up to
// three rockets 0.3 s apart from one pod, the other pod next time.

#include <vector>

#include "ai/FSMState.h"

class EnemyBoss1;

class Boss1State : public FSMState {
 public:
  explicit Boss1State(Enemy* owner);
  void DoBeforeEntering() override;
  void Reason() override {}
  void Act() override;
  void LeaveAttackState();

  EnemyBoss1* boss1 = nullptr;
  bool isStartAttack = false;
  float shotDelta = 0;
  int attackType = 0;
  int attackTypePara = 0;
  float standReady = 0;
  float allFireTime = 0;
  float nowFireTime = 0;
  float attackTime = 0;
  bool isOver = false;
  bool isRocket = false;
  int rocketNum = 0;
  std::vector<int> attackArry{0, 0, 1};

  static constexpr int kRocketSeconds = 2;
  static constexpr float kRocketWindUp = 0.8f;
  static constexpr float kRocketInterval = 0.3f;
  static constexpr int kMaxRocketIndex = 2;  // rockets 0, 1 and 2
  static constexpr int kGunSound = 903;
};
