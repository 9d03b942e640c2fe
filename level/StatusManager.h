#pragma once
// Writes the rewards of a win into saved progress.

#include "engine/core/Component.h"

class StatusManager : public engine::Component {
 public:
  const char* TypeName() const override { return "StatusManager"; }

  // Coins, a key on key levels (at most three held) and the next level.
  void StatusWin();
};
