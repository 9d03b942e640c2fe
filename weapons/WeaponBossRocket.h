#pragma once
// The second boss's rocket pods: curving rockets from the left or the right pod (set by the
// boss's attack before the shot), at most four a second whatever the bullet's interval.

#include "weapons/WeaponBase.h"

class WeaponBossRocket : public WeaponBase {
 public:
  const char* TypeName() const override { return "WeaponBossRocket"; }
  void Fire(const engine::Vector3& point) override;
  void HideFx() { HideFxFire(); }

  engine::Vector3 dir{0, 0, 0};
  bool isLeft = false;           // side of the next rocket
  engine::Vector3 pos{0, 0, 0};  // pod position

  static constexpr float kInterval = 0.25f;
  static constexpr float kFlashSeconds = 0.2f;
};
