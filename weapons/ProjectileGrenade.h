#pragma once
// The thrown grenade: a lobbed arc to the aim point; it bursts on the first thing it meets
// (by its ray or its trigger relay) or where its arc ends, hurting everything in range.

#include "weapons/PathProjectile.h"

class ProjectileGrenade : public PathProjectile {
 public:
  const char* TypeName() const override { return "ProjectileGrenade"; }
  static constexpr float kSpeed = 20;
  // dir is the target point.
  void ProjectileInit(const engine::Vector3& pos, const engine::Vector3& dir, int bulletId) override;
  void ProjectileUpdate() override;
  // Bursts once; later calls do nothing.
  void Stop();

  engine::Vector3 aimPos{0, 0, 0};
  float range = 0;
  engine::Vector3 prePos{0, 0, 0};
  engine::Vector3 nowPos{0, 0, 0};
  float dis = 0;
  bool isStop = false;

 protected:
  void OnEnemyHit() override;
  void OnInteractionHit() override;
  void OnObstacleHit() override { Stop(); }
};
