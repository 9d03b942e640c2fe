// Writes a screenshot of the supply, card or chest dialog: the game runs in a window (Xvfb
// will do) and the start menu's Play is taken at frame `--play`. The supply dialog comes by
// itself when the entry run reaches the crate; `--pick F` takes the first supply at frame F.
// `--cards F` opens the card dialog with three keys at frame F and `--open F` turns the
// card in cell 4 at frame F and the one in cell 0 1.5 s later. `--chest F` opens the video chest (level
// `--level` counted as won) and `--unlock F` watches its video at frame F.
//
//   Xvfb :7 -screen 0 540x960x24 &  DISPLAY=:7 build/tools/ui/reward_screenshot --level 2
//       --chest 60 --frames 200 --out chest.png   (one command line)

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/World.h"
#include "engine/input/DeviceInfo.h"
#include "engine/scene/SceneManager.h"
#include "host/Platform.h"
#include "level/GameManager.h"
#include "progress/LocalDataManager.h"
#include "tools/support/ToolGame.h"
#include "ui/BackKeyManager.h"
#include "ui/ShellManager.h"
#include "ui/menus/CardItem.h"
#include "ui/menus/DialogOpenCard.h"
#include "ui/menus/DialogReward.h"
#include "ui/menus/DialogSupply.h"
#include "ui/menus/SupplyItem.h"

namespace {
template <class T>
T* Top(engine::World& world) {
  const PopupStruct* p = BackKeyManager::Instance().PopFromStack();
  engine::GameObject* o = p ? world.FindObject(p->_obj) : nullptr;
  return o ? o->GetComponent<T>() : nullptr;
}
}  // namespace

int main(int argc, char** argv) {
  int level = 1, frames = 900, play = -1, pick = -1, cards = -1, open = -1, chest = -1, unlock = -1, money = 250;
  std::string out = "reward.png";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    const int n = std::atoi(argv[i + 1]);
    if (key == "--level")
      level = n;
    else if (key == "--frames")
      frames = n;
    else if (key == "--play")
      play = n;
    else if (key == "--pick")
      pick = n;
    else if (key == "--cards")
      cards = n;
    else if (key == "--open")
      open = n;
    else if (key == "--chest")
      chest = n;
    else if (key == "--unlock")
      unlock = n;
    else if (key == "--money")
      money = n;
    else if (key == "--out")
      out = argv[i + 1];
    else {
      std::fprintf(stderr, "reward_screenshot: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  outpost_tools::ToolGame game(level);
  engine::World& world = game.world();
  LocalDataManager::SetLocalData(LocalDataType::Money, money);

  engine::platform::DesktopOptions desktop = game.Options(frames, out);
  int frame = 0;
  const int code = game.Run(desktop, [&] {
    ++frame;
    ShellManager* shell = ShellManager::Instance;
    if (!shell) return;
    if (frame == play) shell->SetActiveMenu(E_MenuType::GameMenu);
    if (frame == pick)
      if (auto* d = Top<DialogSupply>(world)) d->items[0]->Selet();
    if (frame == cards) {
      LocalDataManager::SetLocalData(LocalDataType::CardNum, 3);
      shell->ShowDialogOpenCard();
    }
    if (frame == open || frame == open + 90)
      if (auto* d = Top<DialogOpenCard>(world)) d->itemArry[frame == open ? 4 : 0]->Show();
    if (frame == chest) {
      const auto* row = GameManager::GetGameLevel(level);
      LocalDataManager::SetLocalData(LocalDataType::Level, level + 1);
      LocalDataManager::SetLocalData(LocalDataType::Money, money + (row ? row->reward : 0));
      shell->ShowDialogReward();
    }
    if (frame == unlock)
      if (auto* d = Top<DialogReward>(world)) d->AdAction();
  });
  return code;
}
