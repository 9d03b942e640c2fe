// The outpost binary: boots the loading scene, which hands over to the game scene, and
// runs frames — headless with a fixed frame time, or (later) in a desktop window.

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/Options.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"

namespace {

constexpr float kFixedFrame = 1.0f / 60.0f;
constexpr int kDefaultHeadlessFrames = 600;

int RunHeadless(const app::Options& options, engine::World& world) {
  engine::SceneManager& scenes = world.Service<engine::SceneManager>();
  if (!scenes.LoadScene(0)) return 1;
  const int frames = options.frames >= 0 ? options.frames : kDefaultHeadlessFrames;
  for (int i = 0; i < frames; ++i) {
    // The loading scene's own component asks for the game scene; until one does, hand over
    // here so the binary always reaches the game scene.
    if (i == 1 && scenes.activeSceneIndex() == 0) scenes.LoadSceneAsync(1);
    world.Step(kFixedFrame);
  }
  std::printf("outpost: ran %d frames headless, scene %d active\n", frames, scenes.activeSceneIndex());
  return scenes.activeSceneIndex() == 1 || frames < 3 ? 0 : 1;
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

  engine::World world(engine::WorldConfig{options.seed, ""});
  world.SetStore(opened.store.get());

  if (!options.headless) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
      std::fprintf(stderr,
                   "outpost: no display found. Run headless with `./play --headless --frames 600`,\n"
                   "or under a virtual display with `xvfb-run ./play`.\n");
      return 1;
    }
    std::fprintf(stderr, "outpost: the desktop window is not built yet; running headless instead\n");
  }
  return RunHeadless(options, world);
}
