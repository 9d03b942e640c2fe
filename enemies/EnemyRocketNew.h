#pragma once
// The new-AI rocket man: stands at his spawn spot (no navigation agent) with his launcher,
// idles and attacks in turn, back in his idle 0.2 s after an attack, and falls as a ragdoll
// thrown towards the player.

#include "enemies/Enemy.h"

class EnemyRocketNew : public Enemy {
 public:
  const char* TypeName() const override { return "EnemyRocketNew"; }
  void Init(EnemyData* data) override;
  void ResetEnemy(EnemyData* data) override;
  void ResetBullet(int bulletId) override;

  void LeaveAction();
  void SetRogdoll();
};
