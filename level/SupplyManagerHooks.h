#pragma once
// What the supply drops ask of the UI built elsewhere. The supply dialog fills
// `showDialogSupply`: when the player reaches the crate the level pauses and the hook is
// called with the supply manager; the dialog then asks it for the offer (GetSupply), hands
// each pick to it (Selet) and ends the pause with CloseSupply when it closes. With the hook
// empty there is nothing to show the offer, and the pause ends at once. `showGameItem` shows
// a picked gun in its HUD weapon slot. A headless test answers the hooks itself.

#include <functional>

#include "engine/core/World.h"

class SupplyManager;

class SupplyManagerHooks : public engine::WorldService {
 public:
  static SupplyManagerHooks& Of(engine::World& world) { return world.Service<SupplyManagerHooks>(); }

  std::function<void(SupplyManager& supply)> showDialogSupply;
  std::function<void(int slot, int gunId)> showGameItem;
};
