#pragma once
// The second boss, a walking machine with a gun and two rocket pods. Below its first health
// stage its cannons are blown off and it fires only rockets; below the second it collapses
// and stays down, no longer fighting, until it is finished off. Its body stays where it fell.

#include "enemies/Enemy.h"

class EnemyBoss1 : public Enemy {
 public:
  const char* TypeName() const override { return "EnemyBoss1"; }
  void Init(EnemyData* data) override;
  void ResetEnemy(EnemyData* data) override;
  void OnHit() override;
  void HideFx() {}  // the smoke of the first stage stays
  void LeaveAction();

  engine::GameObject* bornFxObj = nullptr;  // "BornFx"
  engine::GameObject* expFxObj = nullptr;   // first stage, "ExpFx"
  engine::GameObject* expFxObj1 = nullptr;  // second stage, "ExpFx1"
  bool firstDeath = false;
  bool secondDeath = false;
  engine::GameObject* Boss2_paoL = nullptr;  // the cannons
  engine::GameObject* Boss2_paoR = nullptr;

  static constexpr float kAgentRadius = 0.2f;
  static constexpr float kHideFxDelay = 1.0f;
};
