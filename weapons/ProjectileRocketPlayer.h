#pragma once
// The player's rocket: straight, bursts on the first thing its ray or its trigger relay meets,
// hurting everything in range; the blast stays on show for a second before it is returned.

#include "weapons/PlayerProjectile.h"

namespace engine {
class FieldReader;
}

class ProjectileRocketPlayer : public PlayerProjectile {
 public:
  const char* TypeName() const override { return "ProjectileRocketPlayer"; }
  static void ReadFields(ProjectileRocketPlayer& p, engine::FieldReader& reader);
  void ProjectileInit(const engine::Vector3& pos, const engine::Vector3& dir, int bulletId) override;
  void ProjectileUpdate() override;
  // A pending blast hide belongs to this flight only.
  void ProjectileDeinit() override;
  // Bursts once; later calls do nothing.
  void Stop();
  void HideFx();

  engine::GameObject* rocketObj = nullptr;  // the flying rocket model
  engine::GameObject* fxObj = nullptr;      // the blast effect
  bool isStop = false;
  float range = 0;

 protected:
  void OnEnemyHit() override;
  void OnInteractionHit() override;
  void OnObstacleHit() override;
};
