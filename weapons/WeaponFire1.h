#pragma once
// The bottle thrower's arm: one flame bottle lobbed at the player a shot, at the bullet's
// interval, without a muzzle flash.

#include "weapons/WeaponBase.h"

class WeaponFire1 : public WeaponBase {
 public:
  const char* TypeName() const override { return "WeaponFire1"; }
  void Fire(const engine::Vector3& point) override;
};
