// Writes a screenshot of a level in the aiming view: the game runs in a window (Xvfb will
// do), the level starts by itself, and from frame `--press` on a finger holds the view
// control at the screen centre, optionally dragging `--drag DX,DY` pixels per frame for
// `--drag-frames` frames.
//
//   xvfb-run -s "-screen 0 540x960x24" build/tools/player/aim_screenshot --level 1
//       --press 420 --frames 480 --out aim.png   (one command line)

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/GameTypes.h"
#include "app/StartWithoutMenu.h"
#include "engine/core/World.h"
#include "engine/input/DeviceInfo.h"
#include "engine/input/InputService.h"
#include "engine/platform/desktop/DesktopRunner.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "host/Platform.h"
#include "progress/LocalDataManager.h"

int main(int argc, char** argv) {
  int level = 1, frames = 480, press = 420, dragFrames = 0;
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
    else if (key == "--out")
      out = v;
    else {
      std::fprintf(stderr, "aim_screenshot: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  auto store = engine::MakeMemoryStore();
  app::RegisterGameTypes();
  engine::World world(engine::WorldConfig{1, ""});
  world.SetStore(store.get());
  LocalDataManager::SetStore(store.get());
  LocalDataManager::SetLocalData(LocalDataType::Level, level);
  world.Service<engine::DeviceInfo>().SetPlatform(engine::RuntimePlatform::DesktopEditor);
  Platform::SetDevelopmentBuild(true);
  engine::GameObject* bridge = world.CreateObject("Platform");
  bridge->AddComponent<Platform>();
  world.DontDestroyOnLoad(*bridge);
  AddStartWithoutMenu(world);

  engine::platform::DesktopOptions desktop;
  desktop.frames = frames;
  desktop.screenshotPath = out;
  engine::SceneManager& scenes = world.Service<engine::SceneManager>();
  desktop.onStart = [&] { return scenes.LoadScene(0); };
  int frame = 0;
  engine::Vector2 at{0, 0};
  const int code = engine::platform::RunDesktop(world, desktop, [&] {
    ++frame;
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
  Platform::Reset();
  LocalDataManager::SetStore(nullptr);
  return code;
}
