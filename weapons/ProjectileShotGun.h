#pragma once
// A shotgun pellet: straight with a little speed jitter; it passes through every living enemy
// on its line and ends at the first cover or obstacle.

#include "weapons/PlayerProjectile.h"

class ProjectileShotGun : public PlayerProjectile {
 public:
  const char* TypeName() const override { return "ProjectileShotGun"; }
  void ProjectileInit(const engine::Vector3& pos, const engine::Vector3& dir, int bulletId) override;
  void ProjectileUpdate() override { StraightStep(); }

 protected:
  void OnEnemyHit() override;
  void OnInteractionHit() override;
  void OnObstacleHit() override;
};
