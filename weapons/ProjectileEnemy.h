#pragma once
// An enemy bullet or flame bolt: flies straight at its bullet's speed and hurts the player
// when its step's ray meets the player's hit box. Cover and walls do not stop it; it ends on
// its first hit or after its lifetime.

#include "weapons/Projectile.h"

class ProjectileEnemy : public Projectile {
 public:
  const char* TypeName() const override { return "ProjectileEnemy"; }
  void ProjectileUpdate() override;

  HitBuffer array{};
  engine::RaycastHit hit{};
};
