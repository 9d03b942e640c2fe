#pragma once
// The flame-thrower: a common-AI soldier whose every attack ends in an idle at his point.

#include "enemies/Enemy.h"

class EnemyFire : public Enemy {
 public:
  const char* TypeName() const override { return "EnemyFire"; }
  void Init(EnemyData* data) override;
  void ResetEnemy(EnemyData* data) override;
  void SpawnEnemy(EnemyData* data, const engine::Vector3& aimPoint, bool isCar) override;
  void ResetBullet(int bulletId) override;

  void LeaveAction();

  static constexpr float kAgentRadius = 0.1f;
};
