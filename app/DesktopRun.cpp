#include "app/DesktopRun.h"

#include <cstdio>
#include <filesystem>

#include "engine/input/DeviceInfo.h"
#include "engine/platform/desktop/DesktopRunner.h"
#include "engine/scene/SceneManager.h"
#include "level/GameManager.h"

namespace app {

int RunWindowed(GameSession& session, const Options& options, const std::function<void()>& eachFrame) {
  engine::World& world = session.world();
  engine::platform::DesktopOptions desktop;
  desktop.fullscreen = options.fullscreen;
  desktop.fit = options.fill ? engine::platform::FrameFit::Fill : engine::platform::FrameFit::Portrait;
  desktop.fitDisplay = true;
  desktop.sound = !options.mute;
  desktop.quietLibraries = !options.verbose;
  desktop.frames = options.frames;  // -1: until the window closes
  if (!session.writableDirectory().empty())
    desktop.placementFile = (std::filesystem::path(session.writableDirectory()) / kWindowPlacementFile).string();
  if (options.screenshot) {
    desktop.screenshotPath = *options.screenshot;
    // Pictures are taken at the phone's own shape and size, whatever the display is.
    desktop.fitDisplay = false;
  }
  engine::SceneManager& scenes = world.Service<engine::SceneManager>();
  // The scene starts once the window has told the device its real size and shader level.
  desktop.onStart = [&] {
    if (options.verbose) {
      const engine::DeviceInfo& device = world.Service<engine::DeviceInfo>();
      std::printf("outpost: playing in a window, the game's frame %d x %d\n", device.screenWidth(),
                  device.screenHeight());
      std::fflush(stdout);
    }
    return scenes.LoadScene(0);
  };
  // Loading is over when the game scene runs with its level set up.
  desktop.captureReady = [&] {
    const GameManager* gm = GameManager::Instance;
    return scenes.activeSceneIndex() == 1 && gm && gm->data;
  };
  // Broken tables or templates stop start-up with their message (already logged) instead of
  // leaving a window on a level that was never set up.
  desktop.keepRunning = [] {
    const GameManager* gm = GameManager::Instance;
    if (!gm || !gm->setUpFailed()) return true;
    std::fprintf(stderr, "outpost: the level could not be set up; see the error above\n");
    return false;
  };
  desktop.stopRequested = [&session] { return session.ShouldStop(); };
  desktop.onFocusChanged = [&session](bool focused) { session.FocusChanged(focused); };
  const int shown = engine::platform::RunDesktop(world, desktop, eachFrame);
  session.Quit();
  return shown != 0 ? shown : (session.dataErrors() > 0 ? 1 : 0);
}

}  // namespace app
