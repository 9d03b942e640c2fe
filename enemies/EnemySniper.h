#pragma once
// The common-AI sniper: walks between attack points like a soldier; a flanker (AI type 3)
// moves on after every attack. Dropped off by a vehicle he heads, after his drop point, for
// the point he held in his previous life when it is free.

#include "enemies/Enemy.h"

class EnemySniper : public Enemy {
 public:
  const char* TypeName() const override { return "EnemySniper"; }
  void Init(EnemyData* data) override;
  void ResetEnemy(EnemyData* data) override;
  void SpawnEnemy(EnemyData* data, const engine::Vector3& aimPoint, bool isCar) override;
  void ResetBullet(int bulletId) override;

  void LeaveAction();

  static constexpr float kAgentRadius = 0.1f;
};
