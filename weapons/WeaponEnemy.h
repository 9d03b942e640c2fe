#pragma once
// The plain enemy gun (soldiers, flame-throwers, armed vehicles, the bosses' main and
// second guns): one straight projectile a shot while the level runs, at the bullet's
// interval, with a short muzzle flash (longer for flames). The big third boss's second gun
// swaps sides after every shot.

#include "weapons/WeaponBase.h"

class WeaponEnemy : public WeaponBase {
 public:
  const char* TypeName() const override { return "WeaponEnemy"; }
  void Fire(const engine::Vector3& point) override;
  void HideFx();

  engine::Vector3 dir{0, 0, 0};  // last shot direction

  static constexpr float kFlashSeconds = 0.2f;
  static constexpr float kFireFlashSeconds = 0.5f;
};
