#pragma once
// The live-enemy registry and its pools. Placeholder: only the pool set-up the game manager
// calls at start-up exists, and it does nothing until the enemy pools are written.

#include "engine/core/Component.h"

class EnemyManager : public engine::Component {
 public:
  const char* TypeName() const override { return "EnemyManager"; }

  // Creates the enemy pools. Placeholder: no pools yet.
  void Init();
};
