#pragma once
// Stands in for the start menu and the level dialogs until they exist: once the game scene
// has set up the saved level, starts it the way the menu's Play does; closes the supply
// dialog at once (no supplies); and after a win or a loss sets up the saved level again and
// starts it. Each stand-in steps aside when the UI has filled the hook it would fill.
// Replace AddStartWithoutMenu's call in main.cpp with the menus once they land.

#include "engine/core/Component.h"

namespace engine {
class World;
}
class GameManager;

class StartWithoutMenu : public engine::Component {
 public:
  static constexpr float kNextLevelDelay = 4.0f;  // a look at the result before the next start

  const char* TypeName() const override { return "StartWithoutMenu"; }
  void Update() override;

  // What the menu's Play does: the HUD's entry starts the level.
  static void StartSavedLevel(GameManager& gm);

 private:
  void FillEmptyHooks();
  void Restart();

  const GameManager* started_ = nullptr;  // the game manager whose level was started
  bool restartPending_ = false;
};

// Puts the stand-in on an object that outlives scene loads.
void AddStartWithoutMenu(engine::World& world);
