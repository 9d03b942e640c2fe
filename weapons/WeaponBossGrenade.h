#pragma once
// The first boss's throwing arm: a grenade (type 0) or a fire bottle (any other type, set by
// the boss's attack before the throw), lobbed at the player.

#include "weapons/WeaponBase.h"

class WeaponBossGrenade : public WeaponBase {
 public:
  const char* TypeName() const override { return "WeaponBossGrenade"; }
  void Fire(const engine::Vector3& point) override;
  void SpawnFirstBoss(const engine::Vector3& aimPos);

  int type = 0;  // 0 grenade, otherwise fire bottle
};
