#pragma once
// Rocket launchers, the player's and the rocket soldiers': one straight rocket a shot while
// the level runs; the rocket shown loaded in the launcher disappears and comes back (0.5 s
// for the player, 1 s for an enemy).

#include "weapons/WeaponBase.h"

class WeaponRocket : public WeaponBase {
 public:
  const char* TypeName() const override { return "WeaponRocket"; }
  void Fire(const engine::Vector3& point) override;
  void HideFx();
  void ShowFakeBullet();

  engine::GameObject* fakeBullet = nullptr;  // the loaded rocket; may be absent
  engine::Vector3 dir{0, 0, 0};
};
