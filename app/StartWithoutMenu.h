#pragma once
// Stands in for the start menu and the level dialogs until they exist: once the game scene
// has set up the saved level, starts it the way the menu's Play does; closes the supply
// dialog at once (no supplies); and after a win or a loss sets up the saved level again and
// starts it. Each stand-in steps aside when the UI has filled the hook it would fill, and the
// whole of it when the game scene carries the UI shell (a "ShellManager" component): then the
// menus start the level. Its one call is AddStartWithoutMenu in main.cpp.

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
  // The game scene has the UI shell.
  static bool MenusExist(const engine::World& world);

 private:
  void FillEmptyHooks();
  void Restart();

  const GameManager* started_ = nullptr;  // the game manager whose level was started
  bool restartPending_ = false;
  const GameManager* checked_ = nullptr;  // the game manager whose scene was searched for menus
  bool menus_ = false;
};

// Puts the stand-in on an object that outlives scene loads.
void AddStartWithoutMenu(engine::World& world);
