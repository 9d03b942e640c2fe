#include "app/StartWithoutMenu.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "level/GameManager.h"
#include "level/ModeStateHooks.h"
#include "level/ModeStateManager.h"
#include "level/SupplyManager.h"
#include "player/Player.h"
#include "player/PlayerHud.h"

namespace {

bool HasComponentNamed(const engine::GameObject& obj, std::string_view type) {
  for (const auto& c : obj.components())
    if (type == c->TypeName()) return true;
  for (const engine::Transform* child : obj.transform().children())
    if (HasComponentNamed(child->gameObject(), type)) return true;
  return false;
}

}  // namespace

void StartWithoutMenu::StartSavedLevel(GameManager& gm) { gm.StartGame(); }

bool StartWithoutMenu::MenusExist(const engine::World& world) {
  for (const engine::GameObject* root : world.RootObjects())
    if (HasComponentNamed(*root, "ShellManager")) return true;
  return false;
}

void StartWithoutMenu::Update() {
  GameManager* gm = GameManager::Instance;
  if (!gm || !gm->data || gm->setUpFailed()) return;
  if (checked_ != gm) {
    // Once per game scene: with the real menus in it, they start the level.
    checked_ = gm;
    menus_ = MenusExist(world());
  }
  if (menus_) return;
  FillEmptyHooks();
  if (started_ == gm) return;
  started_ = gm;
  StartSavedLevel(*gm);
}

void StartWithoutMenu::FillEmptyHooks() {
  PlayerHud& hud = PlayerHud::Of(world());
  if (!hud.showDialogSupply) {
    // The supply dialog closed with nothing picked: the fight goes on (through the supply
    // manager, which holds the level only while a dialog shows its offer).
    hud.showDialogSupply = [] {
      GameManager* gm = GameManager::Instance;
      if (!gm) return;
      if (gm->supplyManager) {
        gm->supplyManager->OpenSupply();  // with no dialog to show the offer it closes at once
        return;
      }
      gm->isGameStart = true;
      if (gm->modeManager) gm->modeManager->EndSupply();
      gm->HideSupply();
      if (gm->player) gm->player->ShowHpProgress();
    };
  }
  ModeStateHooks& hooks = ModeStateHooks::Of(world());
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
