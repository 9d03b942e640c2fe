// Start-menu figures: from nothing to the first frame that shows the start menu, headless —
// in this process (a fresh world: scenes, tables and templates parsed anew) and as a whole
// `outpost --headless` process run up to that frame — and one UI frame of the start menu
// (layout and draw list), the UI's share of every frame the menu is up; and the first opening
// of the shop, which is built then rather than at start.

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameTypes.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/UiService.h"
#include "host/Platform.h"
#include "progress/LocalDataManager.h"
#include "ui/ShellManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Game {
  std::unique_ptr<engine::KeyValueStore> store = engine::MakeMemoryStore();
  std::unique_ptr<engine::World> world;
  int frames = 0;

  Game() {
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    app::RegisterGameTypes();
    world = std::make_unique<engine::World>();
    world->SetStore(store.get());
    LocalDataManager::SetStore(store.get());
    Platform::Reset();
    engine::GameObject* bridge = world->CreateObject("Platform");
    bridge->AddComponent<Platform>();
    world->DontDestroyOnLoad(*bridge);
    world->Service<engine::SceneManager>().LoadScene(0);
    // Up to and including the first frame the start menu is the active menu.
    while (!(ShellManager::Instance && ShellManager::Instance->IsActive(E_MenuType::StartMenu)) && frames < 1000) {
      world->Step(kFrame);
      ++frames;
    }
  }
  ~Game() {
    world.reset();
    LocalDataManager::SetStore(nullptr);
    Platform::Reset();
  }
};

int FramesToStartMenu() {
  static const int frames = Game().frames;
  return frames;
}

void BM_ColdStartToStartMenu(benchmark::State& state) {
  int frames = 0;
  for (auto _ : state) {
    Game game;
    frames = game.frames;
    benchmark::DoNotOptimize(ShellManager::Instance);
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_ColdStartToStartMenu)->Unit(benchmark::kMillisecond);

// The whole process: exec, start-up, the frames up to the start menu's first, and exit.
// Argument 0: the very first launch (no save yet: first-run progress is seeded and written
// through, one synced commit per key); 1: a later launch with the save in place.
void BM_ProcessColdStartToStartMenu(benchmark::State& state) {
  const bool saved = state.range(0) == 1;
  const int frames = FramesToStartMenu();
  const std::string save =
      (std::filesystem::temp_directory_path() / ("outpost_bench_" + std::to_string(getpid()))).string();
  const std::string framesArg = std::to_string(frames);
  if (saved) {  // the save a first launch leaves
    std::filesystem::remove_all(save);
    std::system(
        ("\"" OUTPOST_EXE "\" --headless --frames " + framesArg + " --save-dir \"" + save + "\" > /dev/null").c_str());
  }
  for (auto _ : state) {
    if (!saved) std::filesystem::remove_all(save);
    const pid_t pid = fork();
    if (pid == 0) {
      if (!freopen("/dev/null", "w", stdout)) _exit(126);
      execl(OUTPOST_EXE, OUTPOST_EXE, "--headless", "--frames", framesArg.c_str(), "--save-dir", save.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("outpost --headless failed");
  }
  std::filesystem::remove_all(save);
  state.counters["frames"] = frames;
}
BENCHMARK(BM_ProcessColdStartToStartMenu)->Arg(0)->Arg(1)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

// The shop is built on its first opening: the cost of that tap (template read, built, the
// previews and stage set up, the first frame shown), and of opening it again once built.
void BM_FirstShopOpening(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Game game;
    state.ResumeTiming();
    ShellManager::Instance->SetActiveMenu(E_MenuType::ShopMenu);
    game.world->Step(kFrame);
    state.PauseTiming();
    if (!ShellManager::Instance->IsActive(E_MenuType::ShopMenu)) state.SkipWithError("the shop did not open");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstShopOpening)->Unit(benchmark::kMillisecond);

void BM_ShopOpeningAgain(benchmark::State& state) {
  Game game;
  ShellManager::Instance->SetActiveMenu(E_MenuType::ShopMenu);
  for (int i = 0; i < 60; ++i) game.world->Step(kFrame);
  for (auto _ : state) {
    ShellManager::Instance->SetActiveMenu(E_MenuType::StartMenu);
    game.world->Step(kFrame);
    ShellManager::Instance->SetActiveMenu(E_MenuType::ShopMenu);
    game.world->Step(kFrame);
  }
}
BENCHMARK(BM_ShopOpeningAgain)->Unit(benchmark::kMillisecond);

void BM_StartMenuUiFrame(benchmark::State& state) {
  Game game;
  for (int i = 0; i < 120; ++i) game.world->Step(kFrame);  // the bring-in has finished
  engine::ui::UiService& ui = game.world->Service<engine::ui::UiService>();
  size_t items = 0;
  for (auto _ : state) {
    const engine::ui::UiDrawList& list = ui.BuildDrawList();
    items = list.items().size();
    benchmark::DoNotOptimize(list.vertices().data());
  }
  state.counters["drawItems"] = static_cast<double>(items);
}
BENCHMARK(BM_StartMenuUiFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
