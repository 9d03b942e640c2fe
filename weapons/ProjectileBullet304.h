#pragma once
// The explosive shell of gun 304: a flat arc that takes about 10 / bullet speed seconds
// whatever the distance, bursting on what it meets or where its flight ends.

#include "weapons/PathProjectile.h"

class ProjectileBullet304 : public PathProjectile {
 public:
  const char* TypeName() const override { return "ProjectileBullet304"; }
  // dir is the target point.
  void ProjectileInit(const engine::Vector3& pos, const engine::Vector3& dir, int bulletId) override;
  void ProjectileUpdate() override;
  // Bursts once; later calls do nothing.
  void Stop();

  bool isStop = false;
  float range = 0;
  engine::Vector3 prePos{0, 0, 0};
  float dis = 0;  // distance moved this step

 protected:
  void OnEnemyHit() override;
  void OnInteractionHit() override;
  void OnObstacleHit() override { Stop(); }
};
