#pragma once
// What the supply drops ask of the UI built elsewhere. The player's runs end at the crate by
// asking the shell for the supply dialog (PlayerHud::showDialogSupply); whoever answers that
// calls SupplyManager::OpenSupply, which pauses the level and calls `showDialogSupply` here
// with the supply manager. The dialog then asks it for the offer (GetSupply; an empty place
// reads kNoSupply), hands each pick to it (Selet) and ends the pause with CloseSupply when it
// closes. With the hook empty nothing can show the offer, and the pause ends at once.
// `showGameItem` shows a picked gun in its HUD weapon slot. A headless test answers the
// hooks itself.

#include <functional>

#include "engine/core/World.h"

class SupplyManager;

class SupplyManagerHooks : public engine::WorldService {
 public:
  static SupplyManagerHooks& Of(engine::World& world) { return world.Service<SupplyManagerHooks>(); }

  std::function<void(SupplyManager& supply)> showDialogSupply;
  std::function<void(int slot, int gunId)> showGameItem;
};
