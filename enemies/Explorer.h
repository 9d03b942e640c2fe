#pragma once
// An explosive barrel of a scene segment. A hit, or a blast that reaches it, sets it off:
// the explosion effect, the camera's shake and the bang at once, and at the end of the frame
// the blast itself (a one-step projectile that hurts the enemies around) while the barrel
// goes away. A barrel goes off once: a second hit or blast before it has gone adds no second
// bang, shake or blast, so no enemy takes the same barrel's blast twice. Shown again, it can
// go off again.

#include "engine/core/Component.h"
#include "weapons/Projectile.h"

class Explorer : public engine::Component, public IProjectileHit {
 public:
  const char* TypeName() const override { return "Explorer"; }
  void OnEnable() override;

  void OnProjectileHit(Projectile* projectile) override;
  void StartBoom();
  // The barrel has been set off and its blast is on its way (until it is shown again).
  bool IsBoom() const { return isBoom_; }

 private:
  engine::Routine Boom();

  bool isBoom_ = false;
};
