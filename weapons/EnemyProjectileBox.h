#pragma once
// On the shootable box of an enemy rocket, grenade or bottle (a child on the Interaction
// layer, which the player's bullets hit): passes their hit on to the projectile it belongs to.

#include "engine/core/Component.h"
#include "weapons/Projectile.h"

class EnemyProjectileBox : public engine::Component, public IProjectileHit {
 public:
  const char* TypeName() const override { return "EnemyProjectileBox"; }
  void OnProjectileHit(Projectile* projectile) override;

 private:
  IProjectileHit* owner_ = nullptr;  // found at the first hit
};
