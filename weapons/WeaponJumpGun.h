#pragma once
// A plain gun variant: one straight bullet a shot with the shot animation. Nothing attaches
// it; it is kept so templates may name it.

#include "weapons/WeaponBase.h"

class WeaponJumpGun : public WeaponBase {
 public:
  const char* TypeName() const override { return "WeaponJumpGun"; }
  void Fire(const engine::Vector3& point) override;
  void HideFx();

  engine::Vector3 dir{0, 0, 0};
};
