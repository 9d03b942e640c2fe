#pragma once
// The second vehicle gun's shell: straight, bursts on whatever it meets with area damage of
// its bullet row's range.

#include "weapons/PlayerProjectile.h"

class ProjectileSecondJeep : public PlayerProjectile {
 public:
  const char* TypeName() const override { return "ProjectileSecondJeep"; }
  void ProjectileInit(const engine::Vector3& pos, const engine::Vector3& dir, int bulletId) override;
  void ProjectileUpdate() override;
  // Bursts once; later calls do nothing.
  void Stop();

  bool isStop = false;
  float range = 0;  // blast radius

 protected:
  void OnEnemyHit() override;
  void OnInteractionHit() override;
  void OnObstacleHit() override;
};
