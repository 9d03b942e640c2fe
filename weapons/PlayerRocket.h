#pragma once
// The trigger relay on the player's rocket: whatever touches it bursts the rocket and is told
// it was hit by it.

#include "engine/core/Component.h"

class ProjectileRocketPlayer;

class PlayerRocket : public engine::Component {
 public:
  const char* TypeName() const override { return "PlayerRocket"; }
  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;

  ProjectileRocketPlayer* cachedProjectile = nullptr;  // of the parent chain, found once
};
