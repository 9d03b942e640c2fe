#pragma once
// The first vehicle gun: no ammunition, a camera kick on every shot, bullets from a jittered
// point beside the muzzle; sound and flash stop 0.2 s after the last shot.

#include "weapons/WeaponBase.h"

class WeaponFirstJeep : public WeaponBase {
 public:
  const char* TypeName() const override { return "WeaponFirstJeep"; }
  void Fire(const engine::Vector3& point) override;
  void Update() override;  // counts the flash down
  void HideFx();
  Projectile* SpawnFirstJeepProjectile(const engine::Vector3& direction, const engine::Vector3& shotPos);

  engine::Vector3 dir{0, 0, 0};
  engine::Vector3 shotPos{0, 0, 0};
  float fireTime = 0;
};
