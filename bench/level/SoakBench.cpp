// Long play in one process: a hundred levels won back to back from level 2 on, each next
// level set up the way the start menu does it (enemies back to their pools, InitGame(false)
// on the same game scene), then the same hundred once more. Reports the heap in use (glibc's
// count of allocated bytes) and the live objects at the start of each level. During the first
// hundred the pools grow as they meet new enemies, effects and crowds; the second hundred
// shows what long play itself costs: the goal is no growth at all.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/GameTypes.h"
#include "enemies/BlackBoard.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "host/Platform.h"
#include "level/EnemyData.h"
#include "level/GameManager.h"
#include "level/GameMode.h"
#include "level/ModeStateManager.h"
#include "progress/LocalDataManager.h"
#include "util/HelpUtil.h"
#include "weapons/Projectile.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLevels = 100;

double HeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd);
}

struct Sample {
  double heap;
  double objects;
};

// Plays the set-up level until it is won: every living enemy is shot, the boss wave's
// supply dialog is closed as soon as it holds the wave. False when it does not end.
bool WinLevel(engine::World& world, GameManager& gm, Projectile* shot) {
  gm.StartGame();
  bool supplyClosed = false;
  for (int frame = 0; frame < 60 * 600; ++frame) {
    auto* mode = gm.modeManager;
    if (auto* game = dynamic_cast<GameMode*>(mode->current); game && game->isOver) {
      for (int f = 0; f < 240; ++f) world.Step(kFrame);  // the result dialog's delay and the last kills
      return true;
    }
    int living = 0;
    for (Enemy* e : std::vector<Enemy*>(gm.enemyManager->enemyList)) {
      for (int i = 0; i < 100 && !e->blackBoard->isDeath; ++i) e->OnProjectileHit(shot, false);
      living += !e->blackBoard->isDeath;
    }
    if (mode->isBoss && gm.isGenEnemy && living == 0 && !supplyClosed) {
      supplyClosed = true;
      mode->EndSupply();
    }
    world.Step(kFrame);
  }
  return false;
}

bool HasEscort(const GameManager& gm) {
  for (const WaveData& w : gm.waveData)
    for (const EnemyData* e : w.enemyDatas)
      if (e->id == HelpUtil::Boss1ManIndex) return true;
  return false;
}

void BM_HundredLevelsInOneProcess(benchmark::State& state) {
  std::vector<Sample> samples;
  int won = 0;
  for (auto _ : state) {
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    auto store = engine::MakeMemoryStore();
    auto world = std::make_unique<engine::World>();
    world->SetStore(store.get());
    LocalDataManager::SetStore(store.get());
    LocalDataManager::SetLocalData(LocalDataType::Level, 2);
    Platform::Reset();
    engine::GameObject* bridge = world->CreateObject("Platform");
    bridge->AddComponent<Platform>();
    world->DontDestroyOnLoad(*bridge);
    world->Service<engine::SceneManager>().LoadScene(0);
    for (int f = 0; f < 1000 && !(GameManager::Instance && GameManager::Instance->data); ++f) world->Step(kFrame);
    GameManager& gm = *GameManager::Instance;
    engine::GameObject* shotObj = world->CreateObject("shot");
    auto* shot = shotObj->AddComponent<Projectile>();
    shot->SetProjectileType(static_cast<E_ProjectileType>(401));
    shot->BulletId = 1401;

    for (int level = 0; level < 2 * kLevels; ++level) {
      if (level == kLevels) LocalDataManager::SetLocalData(LocalDataType::Level, 2);  // once more
      if (level > 0) {
        gm.enemyManager->ReturnAll();
        gm.InitGame(false);  // the win saved the next level
        world->Step(kFrame);
        world->Step(kFrame);
      }
      samples.push_back({HeapInUse(), static_cast<double>(world->objectCount())});
      if (HasEscort(gm)) {
        // Won only by letting the escort escape, which this player never does: go on.
        LocalDataManager::SetLocalData(LocalDataType::Level, gm.level + 1);
        continue;
      }
      if (!WinLevel(*world, gm, shot)) break;
      ++won;
    }
    world.reset();
    LocalDataManager::SetStore(nullptr);
    Platform::Reset();
  }
  if (std::getenv("SOAK_TRACE"))
    for (size_t i = 0; i < samples.size(); ++i)
      std::printf("level %zu: %.0f kB %.0f objects\n", i + 2, samples[i].heap / 1024, samples[i].objects);
  if (samples.size() < static_cast<size_t>(2 * kLevels)) {
    state.SkipWithError("a level could not be won");
    return;
  }
  const Sample& afterFirst = samples[1];
  const Sample& secondStart = samples[kLevels];
  const Sample& last = samples.back();
  const double levels = kLevels - 1;
  state.counters["levels_won"] = won;
  state.counters["heap_at_start_kb"] = samples[0].heap / 1024;
  state.counters["heap_after_first_level_kb"] = afterFirst.heap / 1024;
  state.counters["heap_after_100_levels_kb"] = secondStart.heap / 1024;
  state.counters["heap_after_200_levels_kb"] = last.heap / 1024;
  state.counters["heap_growth_per_level_in_replay_b"] = (last.heap - secondStart.heap) / levels;
  state.counters["objects_after_first_level"] = afterFirst.objects;
  state.counters["objects_after_100_levels"] = secondStart.objects;
  state.counters["objects_after_200_levels"] = last.objects;
  state.counters["object_growth_per_level_in_replay"] = (last.objects - secondStart.objects) / levels;
}
BENCHMARK(BM_HundredLevelsInOneProcess)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  app::RegisterGameTypes();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
