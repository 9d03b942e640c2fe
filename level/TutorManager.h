#pragma once
// A game-scene component without behaviour of its own: the tutorial runs on the game
// manager's flags, the HUD prompts and the new-AI states.

#include "engine/core/Component.h"

class TutorManager : public engine::Component {
 public:
  const char* TypeName() const override { return "TutorManager"; }
};
