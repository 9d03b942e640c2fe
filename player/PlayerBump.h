#pragma once
// The player's hit relay: sits on the player's hit colliders and hands enemy projectile
// hits to the player.

#include "engine/core/Component.h"
#include "weapons/Projectile.h"

class PlayerBump : public engine::Component, public IProjectileHit {
 public:
  const char* TypeName() const override { return "PlayerBump"; }
  void OnProjectileHit(Projectile* projectile) override;
};
