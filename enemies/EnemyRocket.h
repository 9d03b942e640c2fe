#pragma once
// The common-AI rocket man: walks between attack points and fires his launcher; a flanker
// (AI type 3) moves to a new point after every attack, the others idle where they are.

#include "enemies/Enemy.h"

class EnemyRocket : public Enemy {
 public:
  const char* TypeName() const override { return "EnemyRocket"; }
  void Init(EnemyData* data) override;
  void ResetEnemy(EnemyData* data) override;
  void SpawnEnemy(EnemyData* data, const engine::Vector3& aimPoint, bool isCar) override;
  void ResetBullet(int bulletId) override;

  void LeaveAction();

  static constexpr float kAgentRadius = 0.1f;
};
