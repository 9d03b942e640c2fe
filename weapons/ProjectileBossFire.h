#pragma once
// The first boss's fire bottle: lobbed at the player, it sets the ground round him burning
// for 3 s after its flight time, wherever it lands, burning him every burn interval (only
// while he is at his fighting position). Shot down in flight, it bursts harmlessly.

#include "weapons/Projectile.h"
#include "weapons/TrajectoryManager.h"

namespace engine {
class BoxCollider;
}

class ProjectileBossFire : public Projectile, public IProjectileHit {
 public:
  const char* TypeName() const override { return "ProjectileBossFire"; }
  // The burning outlasts the five-second lifetime of other projectiles.
  bool IsFinished() override { return Timer > 100; }
  void ProjectileInit(const engine::Vector3& pos, const engine::Vector3& target, int bulletId) override;
  void ProjectileUpdate() override;
  void ProjectileDeinit() override;
  void OnProjectileHit(Projectile* projectile) override;
  void HideFx();

  engine::GameObject* rocketObj = nullptr;
  engine::GameObject* expObj = nullptr;  // the burst when shot down
  TrajectoryManager::Path positions;
  float len = 0;
  bool isStartFire = false;
  engine::BoxCollider* box = nullptr;
  float fireTime = 0;  // since the last burn
  bool isStop = false;

  static constexpr float kBurnSeconds = 3.0f;
  static constexpr float kBurstSeconds = 1.0f;
  static constexpr float kRounding = 1e-5f;
};
