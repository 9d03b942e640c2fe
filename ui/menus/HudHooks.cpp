#include "ui/menus/HudHooks.h"

#include "enemies/EnemyHud.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "level/GameManager.h"
#include "level/SupplyManager.h"
#include "level/SupplyManagerHooks.h"
#include "player/PlayerHud.h"
#include "ui/ShellManager.h"
#include "ui/UIUtils.h"
#include "ui/menus/GameMenu.h"
#include "ui/menus/ShopMenu.h"

namespace {
GameMenu* Hud(ShellManager& shell) {
  return shell.IsActive(E_MenuType::GameMenu) ? dynamic_cast<GameMenu*>(shell.activeMenu) : nullptr;
}
}  // namespace

void InstallHudHooks(ShellManager& s) {
  engine::World& world = s.world();
  EnemyHud& e = EnemyHud::Of(world);
  e.showDamage = [&s](int damage, bool isHead) { s.ShowDamage(damage, isHead); };
  e.showHeadShot = [&s] { s.ShowHeadShot(); };
  e.showKey = [&s](const engine::Vector3& from, int count) {
    if (GameMenu* hud = Hud(s)) hud->ShowKey(from, count);
  };
  e.hideTutorHand = [&s] {
    if (GameMenu* hud = Hud(s)) hud->HideTutorHand();
  };
  e.getArrowObj = [&s] { return s.GetArrowObj(); };
  e.returnArrowObj = [&s](engine::GameObject* o) { s.ReturnArrowObj(o); };
  e.getScreenIndex = [&s](const engine::Vector3& p) { return s.utils ? s.utils->GetScreenIndex(p) : -1; };
  e.convertObjToViewPos = [&s](const engine::Vector3& p) {
    return s.utils ? s.utils->ConvertObjToViewPos(p) : engine::Vector3{0, 0, 0};
  };

  PlayerHud& p = PlayerHud::Of(world);
  p.showAim = [&s] { s.ShowAim(); };
  p.hideAim = [&s] { s.HideAim(); };
  p.showAimAnim = [&s] { s.ShowAimAnim(); };
  p.stopAimAnim = [&s] { s.StopAimAnim(); };
  p.showHitInfo = [&s](const engine::Vector3& view) { s.ShowHitInfo(view); };
  p.showHelmet = [&s] { s.ShowHelmet(); };
  p.gameMenuShow = [&s] { s.GameMenuShow(); };
  p.gameMenuHide = [&s] { s.GameMenuHide(); };
  p.hideAllItem = [&s] {
    if (GameMenu* hud = Hud(s)) hud->HideAllItem();
  };
  p.playBlack = [&s] { s.PlayBlack(); };
  // At each crate the supply manager holds the level and opens the supply dialog (the shell's
  // supply hook); the fight goes on when that dialog closes. The weapon slots come up around it:
  // every gun held, the empty places gone again once it closes.
  if (!p.showDialogSupply)
    p.showDialogSupply = [&s] {
      GameManager* gm = GameManager::Instance;
      if (!gm || !gm->supplyManager) return;
      GameMenu* hud = Hud(s);
      if (hud) hud->ShowSupply();
      gm->supplyManager->OpenSupply();
      if (hud && gm->isGameStart) hud->UpdateSupply();
    };
  // The shop's stage is seen through the camera rig's shop view.
  if (!ShopMenu::stageViewHook) ShopMenu::stageViewHook = &ShopMenu::CameraStageView;
  SupplyManagerHooks& supply = SupplyManagerHooks::Of(world);
  if (!supply.showGameItem) supply.showGameItem = [&s](int slot, int gunId) { s.ShowGameItem(slot, gunId); };
}

void RemoveHudHooks(ShellManager& s) {
  engine::World& world = s.world();
  if (EnemyHud* e = world.GetService<EnemyHud>()) *e = EnemyHud{};
  if (PlayerHud* p = world.GetService<PlayerHud>()) {
    *p = PlayerHud{};
  }
  if (SupplyManagerHooks* supply = world.GetService<SupplyManagerHooks>()) supply->showGameItem = nullptr;
  ShopMenu::stageViewHook = nullptr;
}
