#pragma once
// The escort gunman's shot: flies a wobbling line to the point it was aimed at, at 30 units
// a second, and hurts the player each step its ray meets his hit box. It ends after its
// lifetime, not on a hit.

#include "weapons/Projectile.h"
#include "weapons/TrajectoryManager.h"

class ProjectileEnemyBossMan : public Projectile {
 public:
  const char* TypeName() const override { return "ProjectileEnemyBossMan"; }
  void ProjectileInit(const engine::Vector3& pos, const engine::Vector3& target, int bulletId) override;
  void ProjectileUpdate() override;

  TrajectoryManager::Path positions;
  float len = 0;  // flight time
  HitBuffer array{};
  engine::RaycastHit hit{};

  static constexpr float kSpeed = 30.0f;
};
