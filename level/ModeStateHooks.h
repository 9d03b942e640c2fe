#pragma once
// What the wave flow asks of systems built elsewhere: the UI shell (menu refresh, hiding the
// in-game menu, the delayed result and lose dialogs), the player (running to the next
// segment, the win pose) and the camera (the boss shake). Each owner fills its hooks when it
// starts; an empty hook is skipped, so the flow runs headless without them.

#include <functional>

#include "engine/core/World.h"

class ModeStateHooks : public engine::WorldService {
 public:
  static ModeStateHooks& Of(engine::World& world) { return world.Service<ModeStateHooks>(); }

  std::function<void()> refreshMenu;                                // the active menu shows the new kill count
  std::function<void()> gameMenuHide;                               // hides the in-game menu
  std::function<void()> showResultDelay;                            // the win result 3 s later
  std::function<void(std::function<void()> revive)> showLoseDelay;  // the lose dialog 2 s later
  std::function<void(int waveNum)> setPlayer;                       // the player runs to the wave's segment
  std::function<void()> switchWin;                                  // the player's win pose
  std::function<void()> resetProjectiles;                           // ends every projectile in flight
  std::function<void()> startShakeBoss;                             // the camera's boss-arrival shake
  std::function<void()> prepareLevel;  // builds ahead what the level's frames would make (the shell's dialogs)
};
