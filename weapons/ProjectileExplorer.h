#pragma once
// The blast of an exploding barrel: in its one step it hurts every enemy within the barrel
// range (never as a head shot), passing by transport vehicles and enemies that are out of
// reach of blasts for now, and ends.

#include "weapons/Projectile.h"

class ProjectileExplorer : public Projectile {
 public:
  const char* TypeName() const override { return "ProjectileExplorer"; }
  void ProjectileUpdate() override;
};
