#pragma once
// What a breaking cover asks of the in-game HUD, built elsewhere: stop the money counter's
// count-up before a coin burst adds to the level's money, so the burst's own count-up shows.
// The HUD fills the hook when it starts; an empty hook is skipped.

#include <functional>

#include "engine/core/World.h"

class CoverHud : public engine::WorldService {
 public:
  static CoverHud& Of(engine::World& world) { return world.Service<CoverHud>(); }

  std::function<void()> stopUpdateMoney;
};
