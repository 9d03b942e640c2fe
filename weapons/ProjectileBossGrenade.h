#pragma once
// The first boss's grenade: lobbed at the player, it bursts when it comes within a unit of
// his look point (hurting him, with a bang and a shake). The player can shoot it down: it
// then bursts in the air, harmlessly. One that lands away from him lies there until its
// lifetime ends.

#include "weapons/Projectile.h"
#include "weapons/TrajectoryManager.h"

namespace engine {
class BoxCollider;
}

class ProjectileBossGrenade : public Projectile, public IProjectileHit {
 public:
  const char* TypeName() const override { return "ProjectileBossGrenade"; }
  void ProjectileInit(const engine::Vector3& pos, const engine::Vector3& target, int bulletId) override;
  void ProjectileUpdate() override;
  void ProjectileDeinit() override;
  // Shot down by the player.
  void OnProjectileHit(Projectile* projectile) override;
  void HideFx();

  engine::GameObject* rocketObj = nullptr;
  engine::GameObject* fxObj = nullptr;
  bool isStop = false;
  TrajectoryManager::Path positions;
  float len = 0;
  engine::BoxCollider* box = nullptr;

  static constexpr float kBurstDistance = 1.0f;
  static constexpr float kBurstSeconds = 1.0f;
};
