#pragma once
// The pool of projectiles in flight. Placeholder: only the pool set-up the game manager calls
// at start-up exists, and it does nothing until the projectiles are written.

#include "engine/core/Component.h"

class ProjectileManager : public engine::Component {
 public:
  const char* TypeName() const override { return "ProjectileManager"; }

  // Creates the projectile pools. Placeholder: no pools yet.
  void Init();
};
