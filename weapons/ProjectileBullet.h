#pragma once
// The ordinary bullet: straight, ends on the first living enemy, cover or obstacle it meets,
// leaving a hole; its trails are cleared on return so a reused bullet draws no streak from
// its last flight.

#include <vector>

#include "weapons/PlayerProjectile.h"

namespace engine {
class TrailRenderer;
}

class ProjectileBullet : public PlayerProjectile {
 public:
  const char* TypeName() const override { return "ProjectileBullet"; }
  void Awake() override;
  void ProjectileUpdate() override { StraightStep(); }
  void ProjectileDeinit() override;

  std::vector<engine::TrailRenderer*> trails;  // of the object and its children, found once
  bool IsInitTrail = false;

 protected:
  void OnEnemyHit() override;
  void OnInteractionHit() override;
  void OnObstacleHit() override;
};
