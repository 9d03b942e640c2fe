#pragma once
// Shotguns: eight pellets a shot, each aimed at a random point of a square around the aim
// point whose half-side is a tenth of the aim distance.

#include "weapons/WeaponBase.h"

class WeaponShotGun : public WeaponBase {
 public:
  const char* TypeName() const override { return "WeaponShotGun"; }
  void Fire(const engine::Vector3& point) override;
  void HideFx();
  // The spread offset of one pellet at aim distance distemp, along this object's up and
  // right axes.
  engine::Vector3 accadjust(float distemp);

  engine::Vector3 dir{0, 0, 0};
  int MaxNum = 8;                   // pellets a shot
  engine::Vector3 pos{0, 0, 0};     // aim point of the last pellet
  engine::Vector3 nowDir{0, 0, 0};  // direction of the last pellet
  float dis = 0;                    // muzzle to aim point
};
