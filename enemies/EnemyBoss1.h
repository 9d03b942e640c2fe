#pragma once
// The second boss, a walking machine with a gun and two rocket pods. Below its first health
// stage its cannons are blown off and it fires only rockets; below the second it collapses
// and stays down, no longer fighting, until it is finished off. Its body stays where it fell.
// The cannons that break off tumble to the ground as loose copies and are gone after a while.

#include <array>

#include "enemies/Enemy.h"

class FallingPart;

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
  // The loose copies of the cannons that fall when they break off (left, right), under the
  // boss so they live and go back to the pool with it.
  std::array<FallingPart*, 2> fallingCannons{};

  static constexpr float kAgentRadius = 0.2f;
  static constexpr float kHideFxDelay = 1.0f;
  static constexpr float kCannonKick = 2.5f;        // m/s outwards as a cannon breaks off
  static constexpr float kCannonSpin = 220.0f;      // degrees per second of tumble
  static constexpr float kCannonRestHeight = 0.3f;  // its pivot above the ground once it lies there

 private:
  void MakeFallingCannons();
  void DropCannons();
};
