#pragma once
// The escort gunman's gun: aimed shots that wobble on their way to the player (the second
// boss's small shots), at the bullet's interval.

#include <vector>

#include "weapons/WeaponBase.h"

class WeaponEnemyBossMan : public WeaponBase {
 public:
  const char* TypeName() const override { return "WeaponEnemyBossMan"; }
  void Fire(const engine::Vector3& point) override;
  void HideFx() {}  // this gun shows no flash

  engine::Vector3 dir{0, 0, 0};
  std::vector<engine::Vector3> points;  // not used

  static constexpr float kFlashSeconds = 0.1f;
};
