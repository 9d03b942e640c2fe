#pragma once
// Enemy rockets and missiles: straight at the bullet's speed, or (boss rockets) along a
// curving path to one side. They never ray-cast: one bursts when it comes within a unit of
// the player's look point, hurting him if he is aiming; a special rocket then keeps burning
// him every 0.5 s until it goes out. The player can shoot them down in flight.

#include "weapons/IRocketProjectile.h"
#include "weapons/Projectile.h"
#include "weapons/TrajectoryManager.h"

namespace engine {
class BoxCollider;
class FieldReader;
}  // namespace engine

class ProjectileRocket : public Projectile, public IProjectileHit, public IRocketProjectile {
 public:
  const char* TypeName() const override { return "ProjectileRocket"; }
  static void ReadFields(ProjectileRocket& rocket, engine::FieldReader& reader);

  void ProjectileInit(const engine::Vector3& pos, const engine::Vector3& dir, int bulletId) override;
  void ProjectileUpdate() override;
  void ProjectileDeinit() override;
  void OnProjectileHit(Projectile* projectile) override;
  void HideFx();

  bool IsRocketStopped() const override { return isStop; }
  void SetRocketLeft(bool left) override { isLeft = left; }

  engine::GameObject* rocketObj = nullptr;
  engine::GameObject* fxObj = nullptr;
  bool isStop = false;
  bool isLeft = false;      // curve side of a boss rocket, set by the pool
  bool isBoss = false;      // template setting: flies a curving path
  bool isRocketSp = false;  // template setting: burns after hitting
  engine::BoxCollider* box = nullptr;
  TrajectoryManager::Path positions;
  float len = 0;
  float fTime = 0;     // since the last burn
  bool isHit = false;  // the player was hit and keeps burning

  static constexpr float kBossSpeed = 10.0f;
  static constexpr float kBurstDistance = 1.0f;
  static constexpr float kBurstSeconds = 1.0f;
  static constexpr float kBurnSeconds = 2.2f;
  static constexpr float kBurnInterval = 0.5f;
};
