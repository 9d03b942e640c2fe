// The outpost binary: opens the loading scene, whose LoadingScene component loads the game
// scene and hands over to it, and runs frames — headless with a fixed frame time, or
// in a desktop window. A "data error" logged by the game (a broken table or template) makes
// the run exit non-zero, so `--headless --frames K` doubles as a content check of a level.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "app/GameTypes.h"
#include "app/Options.h"
#include "app/StartWithoutMenu.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/DeviceInfo.h"
#include "engine/platform/desktop/DesktopRunner.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "host/DesktopHost.h"
#include "host/DesktopHostOverlay.h"
#include "host/Platform.h"
#include "level/GameManager.h"
#include "progress/LocalDataManager.h"

namespace {

constexpr float kFixedFrame = 1.0f / 60.0f;
constexpr int kDefaultHeadlessFrames = 600;
// The loading scene waits 0.6 s and fills its bar before handing over: a run this long
// must have reached the game scene.
constexpr int kHandOverFrames = 120;

// Counts the game's "data error" lines while passing every line on to the usual sink.
class DataErrorWatch {
 public:
  DataErrorWatch() {
    previous_ = engine::Log::SetSink({});
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
      if (line == "data error") ++count_;
      if (previous_) previous_(level, line);
    });
  }
  ~DataErrorWatch() { engine::Log::SetSink(std::move(previous_)); }
  DataErrorWatch(const DataErrorWatch&) = delete;
  DataErrorWatch& operator=(const DataErrorWatch&) = delete;
  int count() const { return count_; }

 private:
  engine::Log::Sink previous_;
  int count_ = 0;
};

int RunHeadless(const app::Options& options, engine::World& world, const DataErrorWatch& errors) {
  engine::SceneManager& scenes = world.Service<engine::SceneManager>();
  if (!scenes.LoadScene(0)) return 1;
  const int frames = options.frames >= 0 ? options.frames : kDefaultHeadlessFrames;
  for (int i = 0; i < frames; ++i) world.Step(kFixedFrame);
  const GameManager* gm = GameManager::Instance;
  std::printf("outpost: ran %d frames headless, scene %d active", frames, scenes.activeSceneIndex());
  if (gm && gm->data) std::printf(", level %d set up with %d segment(s)", gm->level, gm->sceneNum);
  std::printf("\n");
  if (errors.count() > 0) {
    std::fprintf(stderr, "outpost: %d data error(s) while setting up\n", errors.count());
    return 1;
  }
  if (frames >= kHandOverFrames && (scenes.activeSceneIndex() != 1 || !gm || !gm->data)) {
    std::fprintf(stderr, "outpost: the game scene was not set up after %d frames\n", frames);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const app::ParseResult parsed = app::ParseOptions(argc, argv);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "outpost: %s\n%s", parsed.error.c_str(), app::UsageText());
    return 2;
  }
  const app::Options& options = parsed.options;
  if (options.help) {
    std::fputs(app::UsageText(), stdout);
    return 0;
  }

  const std::string saveDir = options.saveDir.value_or(engine::DefaultSaveDirectory());
  engine::StoreOpenResult opened = engine::OpenSqliteStore(saveDir);
  if (!opened.store) {
    std::fprintf(stderr, "outpost: cannot use the save directory: %s\n", opened.error.c_str());
    return 1;
  }
  if (!opened.error.empty()) std::fprintf(stderr, "outpost: %s\n", opened.error.c_str());

  DataErrorWatch errors;
  app::RegisterGameTypes();
  engine::World world(engine::WorldConfig{options.seed, ""});
  world.SetStore(opened.store.get());
  LocalDataManager::SetStore(opened.store.get());
  LocalDataManager::SetAnalyticsSink(&Platform::FlurryLogEventMap);
  // A development aid: look at any level without playing up to it.
  if (options.level) LocalDataManager::SetLocalData(LocalDataType::Level, *options.level);

  DesktopHost::Options hostOptions;
  hostOptions.saveDirectory = saveDir;
  DesktopHost host(hostOptions);
  // The development build runs on the desktop editor platform with no host at all, where
  // rewarded videos are granted at once; the desktop game talks to the desktop host.
  engine::DeviceInfo& device = world.Service<engine::DeviceInfo>();
  device.ReadSystemMemory();
  device.SetPlatform(options.dev ? engine::RuntimePlatform::DesktopEditor : engine::RuntimePlatform::Desktop);
  Platform::SetDevelopmentBuild(options.dev);
  if (!options.dev) Platform::InstallHost(&host);
  engine::GameObject* bridge = world.CreateObject("Platform");
  bridge->AddComponent<Platform>();
  world.DontDestroyOnLoad(*bridge);
  // Until the start menu lands the saved level starts by itself once loading ends.
  AddStartWithoutMenu(world);
  if (!options.dev) {
    engine::GameObject* overlay = world.CreateObject("HostOverlay");
    overlay->AddComponent<DesktopHostOverlay>()->SetHost(&host);
    world.DontDestroyOnLoad(*overlay);
  }

  if (!options.headless) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
      std::fprintf(stderr,
                   "outpost: no display found. Run headless with `./play --headless --frames 600`,\n"
                   "or under a virtual display with `xvfb-run ./play`.\n");
      return 1;
    }
    engine::platform::DesktopOptions desktop;
    desktop.fullscreen = options.fullscreen;
    desktop.frames = options.frames;  // -1: until the window closes
    if (options.screenshot) desktop.screenshotPath = *options.screenshot;
    engine::SceneManager& scenes = world.Service<engine::SceneManager>();
    // The scene starts once the window has told the device its real size and shader level.
    desktop.onStart = [&] { return scenes.LoadScene(0); };
    // Broken tables or templates stop start-up with their message (already logged) instead of
    // leaving a window on a level that was never set up.
    desktop.keepRunning = [] {
      const GameManager* gm = GameManager::Instance;
      if (!gm || !gm->setUpFailed()) return true;
      std::fprintf(stderr, "outpost: the level could not be set up; see the error above\n");
      return false;
    };
    const int shown = engine::platform::RunDesktop(world, desktop);
    Platform::Reset();
    return shown != 0 ? shown : (errors.count() > 0 ? 1 : 0);
  }
  const int result = RunHeadless(options, world, errors);
  Platform::Reset();
  return result;
}
