#pragma once
// The gatling: bullets leave from four barrels in turn (right, left, up, down of the muzzle)
// and fly parallel to the aim line; the looping sound and the flash stay on while firing and
// stop 0.2 s after the last shot.

#include <array>

#include "weapons/WeaponBase.h"

class WeaponGatling : public WeaponBase {
 public:
  const char* TypeName() const override { return "WeaponGatling"; }
  void Fire(const engine::Vector3& point) override;
  void Update() override;  // counts the flash down
  void HideFx();
  Projectile* SpawnFirstJeepProjectile(const engine::Vector3& direction, const engine::Vector3& shotPos);

  engine::Vector3 dir{0, 0, 0};
  engine::Vector3 shotPos{0, 0, 0};  // start of the last bullet
  float fireTime = 0;                // seconds the flash and sound stay on
  std::array<int, 4> rx{1, -1, 0, 0};
  std::array<int, 4> ry{0, 0, 1, -1};
  int num = 0;  // barrel of the next shot
};
