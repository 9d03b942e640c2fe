#pragma once
// The player's ordinary guns (rifles, pistols, machine guns, the second and third vehicle
// guns): one bullet a shot, straight, or aimed for the explosive and incendiary shells.

#include "weapons/WeaponBase.h"

class WeaponPlayer : public WeaponBase {
 public:
  const char* TypeName() const override { return "WeaponPlayer"; }
  void Fire(const engine::Vector3& point) override;
  void HideFx();

  engine::Vector3 dir{0, 0, 0};  // last shot direction

  // The bullet rows fired aimed (the shells plan their own arcs).
  static bool IsAimedBullet(int bulletId) { return bulletId == 1304 || bulletId == 1305; }
};
