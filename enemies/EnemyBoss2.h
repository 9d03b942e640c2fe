#pragma once
// The third boss, a flying machine: the big one (monster 1201) fights in two phases, turning
// to its second gun once badly hurt; the small ones (1202) fly in without an entrance. Their
// wrecks go back to the pool like ordinary enemies.

#include "enemies/Enemy.h"

namespace engine {
class BoxCollider;
}

class EnemyBoss2 : public Enemy {
 public:
  const char* TypeName() const override { return "EnemyBoss2"; }
  void Init(EnemyData* data) override;
  void ResetEnemy(EnemyData* data) override;
  void OnHit() override;
  void ShowDeathFx() override;
  void ShowFx();
  void ShowDeathFxNow();
  void LeaveAction();

  engine::GameObject* bornFxObj = nullptr;  // "BornFx"
  engine::GameObject* expObj = nullptr;     // second phase, "ExpFx"
  engine::GameObject* deathObj = nullptr;   // "DeathFx"
  bool isSecondStep = false;
  bool isBigBoss = false;
  engine::BoxCollider* boxCollider = nullptr;

  static constexpr float kShowFxDelay = 2.5f;
  static constexpr float kDeathFxDelay = 0.8f;
};
