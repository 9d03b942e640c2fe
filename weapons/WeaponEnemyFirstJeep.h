#pragma once
// The first enemy jeep's twin gun: the barrels under its muzzle fire in turn. It sets no
// fire gate of its own (the jeep's state times the shots); the flash stays on 0.2 s.

#include "weapons/WeaponBase.h"

class WeaponEnemyFirstJeep : public WeaponBase {
 public:
  const char* TypeName() const override { return "WeaponEnemyFirstJeep"; }
  void Update() override;
  void Fire(const engine::Vector3& point) override;
  void HideFx() { HideFxFire(); }
  // One straight projectile of this gun's kind from shotPos along direction.
  void SpawnFirstJeepProjectile(const engine::Vector3& direction, const engine::Vector3& shotPos);

  engine::Vector3 dir{0, 0, 0};
  engine::Vector3 shotPos{0, 0, 0};
  int childNum = 0;    // next barrel
  float fireTime = 0;  // seconds the flash stays on

  static constexpr float kFlashSeconds = 0.2f;
};
