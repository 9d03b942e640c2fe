#pragma once
// A wobbling shot: a straight line to the target with a random sway in its first 80 %,
// hitting like an ordinary bullet; it ends a little after reaching the target.

#include "weapons/PathProjectile.h"

class ProjectileLight : public PathProjectile {
 public:
  const char* TypeName() const override { return "ProjectileLight"; }
  static constexpr float kSpeed = 30;
  // dir is the target point.
  void ProjectileInit(const engine::Vector3& pos, const engine::Vector3& dir, int bulletId) override;
  void ProjectileUpdate() override;

 protected:
  void OnEnemyHit() override;
  void OnInteractionHit() override;
  void OnObstacleHit() override;
};
