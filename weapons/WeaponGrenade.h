#pragma once
// Grenades: the throw starts at once, the grenade leaves 0.5 s later towards the point aimed
// at when the throw began, and the count drops at 0.9 s when the special-aim timer resumes.

#include "weapons/WeaponBase.h"

class WeaponGrenade : public WeaponBase {
 public:
  const char* TypeName() const override { return "WeaponGrenade"; }
  void Fire(const engine::Vector3& point) override;
  void Spawn();
  void Reduce();

  engine::Vector3 _point{0, 0, 0};  // target of the pending throw
};
