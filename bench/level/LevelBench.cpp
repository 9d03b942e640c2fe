// Level start-up figures: from an empty world to the game scene set up on level 1 (what a
// headless start costs after the process is loaded), and one InitGame of the largest level
// of the tables, navigation mesh included.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameTypes.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "host/Platform.h"
#include "level/GameManager.h"
#include "progress/LocalDataManager.h"
#include "tables/CsvUtils.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Game {
  std::unique_ptr<engine::KeyValueStore> store = engine::MakeMemoryStore();
  std::unique_ptr<engine::World> world;
  int frames = 0;

  explicit Game(int level) {
    engine::Log::SetMinLevel(engine::LogLevel::Error);  // the effect pools still warn about content
    world = std::make_unique<engine::World>();
    world->SetStore(store.get());
    LocalDataManager::SetStore(store.get());
    LocalDataManager::SetLocalData(LocalDataType::Level, level);
    Platform::Reset();
    engine::GameObject* bridge = world->CreateObject("Platform");
    bridge->AddComponent<Platform>();
    world->DontDestroyOnLoad(*bridge);
    world->Service<engine::SceneManager>().LoadScene(0);
    while (!(GameManager::Instance && GameManager::Instance->data) && frames < 1000) {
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

// The level whose set-up does the most: most segments, then most waves.
int LargestLevel() {
  int best = 1, bestSegments = 0, bestWaves = 0;
  for (int level = 1; level <= 91; ++level) {
    const auto* row = _Scripts::CsvDataUtil::CsvUtils::GetGameLevel(level);
    if (!row) continue;
    int segments = 0, previous = -1;
    for (int id : row->wave) {
      const auto* wave = _Scripts::CsvDataUtil::CsvUtils::GetWave(id);
      if (wave && wave->sceneId != previous) ++segments;
      previous = wave ? wave->sceneId : -1;
    }
    const int waves = static_cast<int>(row->wave.size());
    if (segments > bestSegments || (segments == bestSegments && waves > bestWaves)) {
      best = level;
      bestSegments = segments;
      bestWaves = waves;
    }
  }
  return best;
}

void BM_BootToLevelOne(benchmark::State& state) {
  int frames = 0;
  for (auto _ : state) {
    Game game(1);
    frames = game.frames;
    benchmark::DoNotOptimize(GameManager::Instance);
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_BootToLevelOne)->Unit(benchmark::kMillisecond);

void BM_InitGameLargestLevel(benchmark::State& state) {
  Game game(1);
  const int level = LargestLevel();
  LocalDataManager::SetLocalData(LocalDataType::Level, level);
  GameManager& gm = *GameManager::Instance;
  double navMs = 0;
  for (auto _ : state) {
    gm.InitGame(false);
    state.PauseTiming();
    navMs = game.world->Service<engine::Navigation>().lastBuildMilliseconds();
    game.world->Step(kFrame);  // the previous level's segments go at the end of a frame
    state.ResumeTiming();
  }
  state.counters["level"] = level;
  state.counters["segments"] = gm.sceneNum;
  state.counters["navmesh_ms"] = navMs;
}
BENCHMARK(BM_InitGameLargestLevel)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  app::RegisterGameTypes();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
