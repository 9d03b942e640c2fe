#pragma once
// The trigger relay on the grenade: whatever touches it bursts the grenade and is told it was
// hit by it.

#include "engine/core/Component.h"

class ProjectileGrenade;

class PlayerGrenade : public engine::Component {
 public:
  const char* TypeName() const override { return "PlayerGrenade"; }
  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;

  ProjectileGrenade* cachedProjectile = nullptr;  // of the parent chain, found once
};
