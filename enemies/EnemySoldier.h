#pragma once
// The common-AI foot soldier: walks between the segment's attack points over the navigation
// mesh, idles and fires his rifle. The escort gunman (monster 141) is one of these with the
// second boss's aimed gun; he never dies of his wounds but runs away once they take him
// below the global share of his health, and his escape counts as his kill.

#include "enemies/Enemy.h"

class EnemySoldier : public Enemy {
 public:
  const char* TypeName() const override { return "EnemySoldier"; }
  void Init(EnemyData* data) override;
  void ResetEnemy(EnemyData* data) override;
  void SpawnEnemy(EnemyData* data, const engine::Vector3& aimPoint, bool isCar) override;
  void OnHit() override;
  void ResetBullet(int bulletId) override;

  void LeaveAction();

  bool isBoss = false;  // the escort gunman 141

  static constexpr float kAgentRadius = 0.1f;
};
