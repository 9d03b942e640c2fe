// Writes a screenshot of the in-game HUD or of the win dialog: the game runs in a window
// (Xvfb will do), the start menu's Play is taken at frame `--play`, and with `--win F` the
// level is counted as won at frame F (the next level saved, its coins added) and the win
// dialog opened. With `--hurt F` the player loses a third of his health and gets a helmet at
// frame F, so the HUD shows its protection pips and the health bar. `--pause F` opens the
// pause dialog and `--lose F` the lose dialog (2 s later) at frame F. `--fight F` fills the
// HUD as a fight does at frame F: a picked supply gun in slot 1, a spent one reloading in
// slot 2, two damage numbers (one a head shot), the head-shot banner and a key flying in
// from the nearest enemy; take the picture within a second of it.
//
//   Xvfb :7 -screen 0 540x960x24 &  DISPLAY=:7 build/tools/ui/hud_screenshot --level 1
//       --play 90 --frames 900 --out hud.png   (one command line)

#include <cstdio>
#include <cstdlib>
#include <string>

#include "enemies/EnemyHud.h"
#include "engine/core/World.h"
#include "engine/input/DeviceInfo.h"
#include "engine/scene/SceneManager.h"
#include "host/Platform.h"
#include "level/GameManager.h"
#include "level/SupplyManager.h"
#include "player/Player.h"
#include "player/PlayerHud.h"
#include "progress/LocalDataManager.h"
#include "tables/CsvUtils.h"
#include "tools/support/SupplyDialogSkip.h"
#include "tools/support/ToolGame.h"
#include "ui/ShellManager.h"

int main(int argc, char** argv) {
  int level = 1, frames = 900, play = 90, win = -1, hurt = -1, money = 250, pause = -1, lose = -1, fight = -1;
  std::string out = "hud.png";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    const int n = std::atoi(argv[i + 1]);
    if (key == "--level")
      level = n;
    else if (key == "--frames")
      frames = n;
    else if (key == "--play")
      play = n;
    else if (key == "--win")
      win = n;
    else if (key == "--hurt")
      hurt = n;
    else if (key == "--pause")
      pause = n;
    else if (key == "--lose")
      lose = n;
    else if (key == "--fight")
      fight = n;
    else if (key == "--money")
      money = n;
    else if (key == "--out")
      out = argv[i + 1];
    else {
      std::fprintf(stderr, "hud_screenshot: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  outpost_tools::ToolGame game(level);
  engine::World& world = game.world();
  LocalDataManager::SetLocalData(LocalDataType::Money, money);
  LocalDataManager::SetLocalData(LocalDataType::CardNum, 1);

  engine::platform::DesktopOptions desktop = game.Options(frames, out);
  int frame = 0;
  outpost_tools::SupplyDialogSkip supplySkip;
  const int code = game.Run(desktop, [&] {
    ++frame;
    ShellManager* shell = ShellManager::Instance;
    if (!shell) return;
    if (frame == play) shell->SetActiveMenu(E_MenuType::GameMenu);
    GameManager* gm = GameManager::Instance;
    // The crate's supply dialog would cover the fight.
    if (fight >= 0 && frame < fight) supplySkip.Frame(world);
    if (frame == hurt && gm && gm->player) {
      gm->player->hp = gm->hpMax * 2 / 3;
      gm->player->helmetNum = {1, 1};
      gm->player->helmetIndex = 0;
      gm->player->ShowHpProgress();
      gm->player->UpdateHpProgress_Value();
      PlayerHud::Call(PlayerHud::Of(world).showHelmet);
    }
    if (frame == fight && gm && gm->supplyManager) {
      SupplyManager& supply = *gm->supplyManager;
      LocalDataManager::SetGunFlag(301);
      LocalDataManager::SetGunFlag(302);
      supply.gunArry = {supply.gunArry[0], 301, 302, -1};
      supply.bulletNum = {0, 24, 0, 0};
      const auto* spent = _Scripts::CsvDataUtil::CsvUtils::GetGun(302);
      supply.gunTime = {0, 0, spent ? static_cast<float>(spent->coolingTime) * 0.6f : 3.0f, 0};
      supply.nowNum = 3;
      for (int slot = 0; slot < 3; ++slot) shell->ShowGameItem(slot, supply.gunArry[static_cast<size_t>(slot)]);
      shell->ShowDamage(35, false);
      shell->ShowDamage(70, true);
      shell->ShowHeadShot();
      engine::Vector3 from{0, 1, 0};
      if (gm->player && gm->player->modelObj)
        from = gm->player->modelObj->transform().position() + engine::Vector3{2, 1, 12};
      EnemyHud::Of(world).showKey(from, 1);
    }
    if (frame == pause) shell->ShowDialogPause();
    if (frame == lose) shell->ShowLoseDelay(nullptr);
    if (frame == win) {
      const auto* row = GameManager::GetGameLevel(level);
      LocalDataManager::SetLocalData(LocalDataType::Level, level + 1);
      LocalDataManager::SetLocalData(LocalDataType::Money, money + (row ? row->reward : 0));
      shell->ShowDialogWin();
    }
  });
  return code;
}
