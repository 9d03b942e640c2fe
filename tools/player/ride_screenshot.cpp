// Writes a screenshot of a jeep level on the move: the game runs in a window (Xvfb will do),
// the start menu's Play is taken as soon as the level is set up, the first segment's enemies
// are struck down from frame `--clear` until the jeep sets off, and the picture is taken
// `--ride` frames into the drive. From frame `--press` of the drive a finger holds the view
// control at the screen centre and drags `--drag DX,DY` pixels a frame for `--drag-frames`.
//
//   Xvfb :63 -screen 0 1080x1920x24 &  DISPLAY=:63 build/tools/player/ride_screenshot
//       --level 7 --ride 240 --out ride.png   (one command line)

#include <cstdio>
#include <cstdlib>
#include <string>

#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "engine/core/World.h"
#include "engine/input/DeviceInfo.h"
#include "engine/input/InputService.h"
#include "engine/scene/SceneManager.h"
#include "host/Platform.h"
#include "level/GameManager.h"
#include "player/Player.h"
#include "progress/LocalDataManager.h"
#include "tools/support/ToolGame.h"
#include "ui/ShellManager.h"
#include "weapons/Projectile.h"

int main(int argc, char** argv) {
  int level = 7, clear = 120, ride = 240, press = 60, dragFrames = 0;
  float dx = 0, dy = 0;
  std::string out = "ride.png";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    const char* v = argv[i + 1];
    if (key == "--level")
      level = std::atoi(v);
    else if (key == "--clear")
      clear = std::atoi(v);
    else if (key == "--ride")
      ride = std::atoi(v);
    else if (key == "--press")
      press = std::atoi(v);
    else if (key == "--drag-frames")
      dragFrames = std::atoi(v);
    else if (key == "--drag")
      std::sscanf(v, "%f,%f", &dx, &dy);
    else if (key == "--out")
      out = v;
    else {
      std::fprintf(stderr, "ride_screenshot: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  outpost_tools::ToolGame game(level);
  engine::World& world = game.world();

  // The picture is taken on the chosen frame of the drive; a level that never drives gives up
  // after two minutes of play.
  engine::platform::DesktopOptions desktop = game.Options(engine::platform::DesktopOptions{}.frames, out);
  desktop.captureLimit = 60 * 120;
  int frame = 0, rideFrame = 0;
  bool started = false;
  engine::Vector2 at{0, 0};
  desktop.captureReady = [&] { return rideFrame >= ride; };
  const int code = game.Run(desktop, [&] {
    ++frame;
    GameManager* gm = GameManager::Instance;
    if (!started && ShellManager::Instance && gm && gm->data) {
      ShellManager::Instance->SetActiveMenu(E_MenuType::GameMenu);
      started = true;
    }
    if (!gm || !gm->player || !started) return;
    Player& player = *gm->player;
    if (!player.isRiding && rideFrame == 0 && frame >= clear) {
      for (Enemy* e : gm->enemyManager->enemyList) {
        for (int i = 0; i < 100 && e->blackBoard && !e->blackBoard->isDeath; ++i) {
          engine::GameObject* o = world.CreateObject("strike");
          auto* p = o->AddComponent<Projectile>();
          p->SetProjectileType(static_cast<E_ProjectileType>(401));
          p->BulletId = 1401;
          e->OnProjectileHit(p, false);
          world.Destroy(o);
        }
      }
      return;
    }
    if (!player.isRiding && rideFrame == 0) return;
    ++rideFrame;
    engine::InputService& input = world.Service<engine::InputService>();
    const engine::DeviceInfo& device = world.Service<engine::DeviceInfo>();
    if (rideFrame == press) {
      at = engine::Vector2{device.screenWidth() / 2.0f, device.screenHeight() / 2.0f};
      input.QueuePointer(engine::PointerAction::Down, 0, at);
    } else if (rideFrame > press && rideFrame <= press + dragFrames) {
      at += engine::Vector2{dx, dy};
      input.QueuePointer(engine::PointerAction::Move, 0, at);
    }
    if (rideFrame == ride)
      std::printf("ride_screenshot: %d frames into the drive%s\n", rideFrame, player.isRiding ? "" : " (parked)");
  });
  return code;
}
