// Draws the shop in a real window (under a virtual display) and writes one tab of it to a
// PNG: `shop_shot FILE TAB [FRAMES]` (FRAMES after entering the shop, 150 by default). The
// shop is opened from the start menu once the game scene has set up its level, with a purse
// and progress that show every look of the items.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameSession.h"
#include "app/Options.h"
#include "engine/platform/desktop/DesktopRunner.h"
#include "engine/scene/SceneManager.h"
#include "level/GameManager.h"
#include "progress/LocalDataManager.h"
#include "ui/ShellManager.h"
#include "ui/menus/GroupItem.h"
#include "ui/menus/ShopItem.h"
#include "ui/menus/ShopMenu.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: shop_shot FILE TAB [FRAMES]\n");
    return 2;
  }
  const int tab = std::atoi(argv[2]);
  const int frames = argc == 4 ? std::atoi(argv[3]) : 150;
  const std::filesystem::path saves = std::filesystem::temp_directory_path() / "outpost_shop_shot";
  std::filesystem::remove_all(saves);
  app::Options options;
  options.dev = true;
  options.mute = true;
  options.saveDir = saves.string();
  options.level = 12;
  app::GameSession session(options);
  engine::World& world = session.world();
  engine::SceneManager& scenes = world.Service<engine::SceneManager>();

  engine::platform::DesktopOptions desktop;
  desktop.sound = false;
  desktop.fitDisplay = false;
  desktop.quietLibraries = true;
  desktop.screenshotPath = argv[1];
  desktop.onStart = [&] { return scenes.LoadScene(0); };
  int shopFrames = -1;
  desktop.captureReady = [&] { return shopFrames > frames; };  // past the level banner's fade
  const int shown = engine::platform::RunDesktop(world, desktop, [&] {
    const GameManager* gm = GameManager::Instance;
    ShellManager* shell = ShellManager::Instance;
    if (shopFrames < 0) {
      if (scenes.activeSceneIndex() != 1 || !gm || !gm->data || !shell) return;
      LocalDataManager::SetLocalData(LocalDataType::Money, 1350);
      LocalDataManager::SetRoleFlag(2);
      LocalDataManager::SetGunFlag(102);
      LocalDataManager::SetGunFlag(301);
      LocalDataManager::SetGunFlag(302);
      LocalDataManager::SetGunLevel(302, 5);
      shell->SetActiveMenu(E_MenuType::ShopMenu);
      shopFrames = 0;
      return;
    }
    if (++shopFrames == 2)
      if (auto* shop = dynamic_cast<ShopMenu*>(shell->GetMenu(E_MenuType::ShopMenu))) {
        shop->SetFlag(tab);
        // On the heavy tab look at the first heavy gun rather than the rifle carried.
        if (tab == 2 && shop->nowGroupItem && !shop->nowGroupItem->shopArry.empty())
          shop->nowGroupItem->shopArry[0]->ClickAction();
      }
  });
  session.Quit();
  std::filesystem::remove_all(saves);
  return shown;
}
