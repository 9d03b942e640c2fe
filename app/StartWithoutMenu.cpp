/*
 * Keeps the game going where no UI does: Update polls each frame until the game manager is set up,
 * fills the empty hooks and starts the level once. The result hooks lead to Restart after a delay,
 * which sets up and starts a level again. Hooks already filled are left alone.
 */
#include "app/StartWithoutMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "level/GameManager.h"
#include "level/ModeStateHooks.h"
#include "level/ModeStateManager.h"
#include "player/Player.h"
#include "player/PlayerHud.h"
#include "ui/ShellManager.h"

void StartWithoutMenu::StartSavedLevel(GameManager& gm) { gm.StartGame(); }

void StartWithoutMenu::Update() {
  GameManager* gm = GameManager::Instance;
  if (!gm || !gm->data || gm->setUpFailed()) return;
  FillEmptyHooks();
  // With the UI shell in the scene the start menu's Play starts the level, not this.
  if (ShellManager::Instance) return;
  // Each manager is started once from here; Restart reuses the manager, so it has to start the
  // level itself.
  if (started_ == gm) return;
  started_ = gm;
  StartSavedLevel(*gm);
}

void StartWithoutMenu::FillEmptyHooks() {
  PlayerHud& hud = PlayerHud::Of(world());
  if (!hud.showDialogSupply) {
    // The supply dialog closed with nothing picked: the fight goes on.
    hud.showDialogSupply = [] {
      GameManager* gm = GameManager::Instance;
      if (!gm) return;
      gm->isGameStart = true;
      if (gm->modeManager) gm->modeManager->EndSupply();
      gm->HideSupply();
      if (gm->player) gm->player->ShowHpProgress();
    };
  }
  ModeStateHooks& hooks = ModeStateHooks::Of(world());
  // Shared by the win and loss hooks. The flag makes repeated calls during the delay schedule a
  // single Restart.
  auto again = [this] {
    if (restartPending_) return;
    restartPending_ = true;
    Invoke(&StartWithoutMenu::Restart, kNextLevelDelay);
  };
  if (!hooks.showResultDelay) hooks.showResultDelay = again;
  if (!hooks.showLoseDelay) hooks.showLoseDelay = [again](std::function<void()>) { again(); };
}

void StartWithoutMenu::Restart() {
  restartPending_ = false;
  GameManager* gm = GameManager::Instance;
  if (!gm) return;
  gm->InitGame(false);
  if (!gm->setUpFailed()) StartSavedLevel(*gm);
}

void AddStartWithoutMenu(engine::World& world) {
  engine::GameObject* obj = world.CreateObject("StartWithoutMenu");
  obj->AddComponent<StartWithoutMenu>();
  world.DontDestroyOnLoad(*obj);
}
