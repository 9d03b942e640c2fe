#pragma once
// An incendiary shot: a lobbed arc to the aim point that starts burning where it lands or on
// the first thing it meets, and then stays put until the pool is reset.

#include "weapons/PathProjectile.h"

class ProjectileFire : public PathProjectile {
 public:
  const char* TypeName() const override { return "ProjectileFire"; }
  static constexpr float kSpeed = 20;
  // dir is the target point.
  void ProjectileInit(const engine::Vector3& pos, const engine::Vector3& dir, int bulletId) override;
  void ProjectileUpdate() override;
  void StartFire();

  engine::Vector3 aimPos{0, 0, 0};
  float range = 0;
  engine::Vector3 prePos{0, 0, 0};
  engine::Vector3 nowPos{0, 0, 0};
  float dis = 0;
  float fireTime = 0;  // seconds burning
  bool isFire = false;

 protected:
  void OnEnemyHit() override;
  void OnInteractionHit() override;
  void OnObstacleHit() override { StartFire(); }
};
