#pragma once
// The third boss's gun: its shots leave from twelve slots on a small circle round the muzzle
// and converge on the player; a slightly uneven rate.

#include "weapons/WeaponBase.h"

class WeaponBoss2 : public WeaponBase {
 public:
  const char* TypeName() const override { return "WeaponBoss2"; }
  void Fire(const engine::Vector3& point) override;
  void HideFx() { HideFxFire(); }
  // One straight projectile of `type` from shotPos along direction.
  void SpawnProjectileSp(const engine::Vector3& direction, const engine::Vector3& shotPos, E_ProjectileType type);

  engine::Vector3 dir{0, 0, 0};
  engine::Vector3 shotPos{0, 0, 0};
  int angleNum = 0;    // next slot
  int angeleMax = 12;  // slots

  static constexpr float kRadius = 0.2f;
  static constexpr float kJitter = 0.03f;
  static constexpr float kFlashSeconds = 0.1f;
};
