#pragma once
// A trigger relay on enemy projectile templates: whatever its collider touches is sent the
// projectile message with the projectile this relay belongs to (no receiver required), so
// the player's hit box and the scenery learn they were hit.

#include "engine/core/Component.h"

class Projectile;

class EnemyBullet : public engine::Component {
 public:
  const char* TypeName() const override { return "EnemyBullet"; }
  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;

  Projectile* cachedProjectile = nullptr;  // on this object or an ancestor
};
