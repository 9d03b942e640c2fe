#pragma once
// The supplies offered at the start of each segment and the supply guns' slots.
// Placeholder: the per-level reset the level set-up calls does nothing yet.

#include "engine/core/Component.h"

class SupplyManager : public engine::Component {
 public:
  const char* TypeName() const override { return "SupplyManager"; }
  // After the spawner: recharging comes last among the level managers.
  int ExecutionOrder() const override { return -10; }

  // Resets the supply slots for a new level. Placeholder: nothing to reset yet.
  void Init();
};
