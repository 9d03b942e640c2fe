#pragma once
// The new-AI sniper: stands at his spawn spot (no navigation agent), idles and attacks in
// turn, and back in his idle 0.2 s after an attack. He falls as a ragdoll thrown away from
// the player's side.

#include "enemies/Enemy.h"

class EnemySniperNew : public Enemy {
 public:
  const char* TypeName() const override { return "EnemySniperNew"; }
  void Init(EnemyData* data) override;
  void ResetEnemy(EnemyData* data) override;
  void ResetBullet(int bulletId) override;

  void LeaveAction();
  // Swaps the enemy for a ragdoll pushed towards the player.
  void SetRogdoll();
};
