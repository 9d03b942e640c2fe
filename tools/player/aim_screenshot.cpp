// Writes a screenshot of a level in the aiming view: the game runs in a window (Xvfb will
// do), the level starts by itself, and from frame `--press` on a finger holds the view
// control at the screen centre, optionally dragging `--drag DX,DY` pixels per frame for
// `--drag-frames` frames. The supply dialog of the level's crate is taken and closed as it
// comes (it would cover the view); `--flash N` holds the gun's muzzle flash on from frame N,
// so the picture shows it whatever the moment of the last shot.
//
//   xvfb-run -s "-screen 0 540x960x24" build/tools/player/aim_screenshot --level 1
//       --press 420 --frames 480 --out aim.png   (one command line)

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/World.h"
#include "engine/input/DeviceInfo.h"
#include "engine/input/InputService.h"
#include "engine/scene/SceneManager.h"
#include "host/Platform.h"
#include "level/GameManager.h"
#include "player/Player.h"
#include "progress/LocalDataManager.h"
#include "tools/support/SupplyDialogSkip.h"
#include "tools/support/ToolGame.h"
#include "ui/ShellManager.h"
#include "weapons/WeaponBase.h"

int main(int argc, char** argv) {
  int level = 1, frames = 480, press = 420, dragFrames = 0, flash = -1;
  float dx = 0, dy = 0;
  std::string out = "aim.png";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    const char* v = argv[i + 1];
    if (key == "--level")
      level = std::atoi(v);
    else if (key == "--frames")
      frames = std::atoi(v);
    else if (key == "--press")
      press = std::atoi(v);
    else if (key == "--drag-frames")
      dragFrames = std::atoi(v);
    else if (key == "--drag")
      std::sscanf(v, "%f,%f", &dx, &dy);
    else if (key == "--flash")
      flash = std::atoi(v);
    else if (key == "--out")
      out = v;
    else {
      std::fprintf(stderr, "aim_screenshot: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  outpost_tools::ToolGame game(level);
  engine::World& world = game.world();

  engine::platform::DesktopOptions desktop = game.Options(frames, out);
  int frame = 0;
  engine::Vector2 at{0, 0};
  bool started = false;
  outpost_tools::SupplyDialogSkip supplySkip;
  const int code = game.Run(desktop, [&] {
    ++frame;
    supplySkip.Frame(world);
    GameManager* gm = GameManager::Instance;
    if (flash >= 0 && frame >= flash && gm && gm->player && gm->player->nowGunObj) {
      auto* weapon = gm->player->nowGunObj->GetComponent<WeaponBase>();
      if (weapon && weapon->FxFire) weapon->FxFire->SetActive(true);
    }
    // Play on the start menu, as soon as the level behind it is set up.
    if (!started && ShellManager::Instance && GameManager::Instance && GameManager::Instance->data) {
      ShellManager::Instance->SetActiveMenu(E_MenuType::GameMenu);
      started = true;
    }
    engine::InputService& input = world.Service<engine::InputService>();
    const engine::DeviceInfo& device = world.Service<engine::DeviceInfo>();
    if (frame == press) {
      at = engine::Vector2{device.screenWidth() / 2.0f, device.screenHeight() / 2.0f};
      input.QueuePointer(engine::PointerAction::Down, 0, at);
    } else if (frame > press && frame <= press + dragFrames) {
      at += engine::Vector2{dx, dy};
      input.QueuePointer(engine::PointerAction::Move, 0, at);
    }
  });
  return code;
}
