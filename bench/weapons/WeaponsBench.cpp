// Projectile figures on the shipped game scene: one physics step of the pool with 200
// straight bullets and 20 path projectiles in flight (grenades and wobbling shots), and the
// heap allocations of such a step once the pools are warm.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameTypes.h"
#include "bench/support/CountingAllocator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "host/Platform.h"
#include "level/GameManager.h"
#include "progress/LocalDataManager.h"
#include "weapons/ProjectileManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBullets = 200;
constexpr int kCurved = 20;
// Steps before the flights are started again: well inside every projectile's lifetime and
// flight time, so the pool never shrinks while it is measured.
constexpr int kRelaunchEvery = 150;

struct Scene {
  std::unique_ptr<engine::KeyValueStore> store = engine::MakeMemoryStore();
  std::unique_ptr<engine::World> world;
  ProjectileManager* pool = nullptr;

  Scene() {
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    app::RegisterGameTypes();
    world = std::make_unique<engine::World>();
    world->SetStore(store.get());
    LocalDataManager::SetStore(store.get());
    LocalDataManager::SetLocalData(LocalDataType::Level, 2);
    Platform::Reset();
    world->Service<engine::SceneManager>().LoadScene(1);
    world->Step(kFrame);
    pool = GameManager::Instance->projectileManager;
    // Two seconds of play with nothing in flight, so the level's scenery has settled in the
    // physics world the way it has in a running level (still colliders are not re-checked
    // by every ray cast).
    world->StepFrames(120, kFrame);
  }
  ~Scene() {
    world.reset();
    LocalDataManager::SetStore(nullptr);
    Platform::Reset();
  }

  // Every flight from the start, high above the level so nothing is hit: bullets of the
  // first rifle fanned out, grenades lobbed and wobbling shots sent 100 to 150 units away.
  void Launch() {
    pool->Reset();
    for (int i = 0; i < kBullets; ++i) {
      const float a = static_cast<float>(i) / kBullets * 6.2832f;
      pool->SpawnProjectile(GunProjectileType(101), {0, 60, 0}, {std::sin(a), 0.05f, std::cos(a)}, 1101, false);
    }
    for (int i = 0; i < kCurved; ++i) {
      const float a = static_cast<float>(i) / kCurved * 6.2832f;
      const bool grenade = i % 2 == 0;
      const float reach = grenade ? 100.0f : 150.0f;
      pool->SpawnProjectile(GunProjectileType(grenade ? 801 : 305), {0, 60, 0},
                            {std::sin(a) * reach, 60, std::cos(a) * reach}, grenade ? 1801 : 1305, true);
    }
    engine::Physics::Current().SyncTransforms();
  }
};

void BM_PoolStep(benchmark::State& state) {
  Scene scene;
  scene.Launch();
  for (int i = 0; i < kRelaunchEvery; ++i) scene.pool->FixedUpdate();  // warm: every list at its size
  scene.Launch();
  long long allocations = 0, steps = 0;
  int sinceLaunch = 0;
  for (auto _ : state) {
    if (sinceLaunch == kRelaunchEvery) {
      state.PauseTiming();
      scene.Launch();
      sinceLaunch = 0;
      state.ResumeTiming();
    }
    const long long before = bench_support::AllocationCount();
    scene.pool->FixedUpdate();
    allocations += bench_support::AllocationCount() - before;
    ++steps;
    ++sinceLaunch;
  }
  state.counters["in_flight"] = static_cast<double>(scene.pool->ActiveProjectiles.size());
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps ? steps : 1);
}
BENCHMARK(BM_PoolStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
