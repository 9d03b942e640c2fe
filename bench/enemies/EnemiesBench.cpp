// Enemy figures on the shipped game scene: one pooled enemy's life (hand-out, reset, death,
// return), area damage over a full field, and a frame of a wave in progress.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/GameTypes.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "host/Platform.h"
#include "level/EnemyData.h"
#include "level/GameManager.h"
#include "progress/LocalDataManager.h"
#include "weapons/Projectile.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Scene {
  std::unique_ptr<engine::KeyValueStore> store = engine::MakeMemoryStore();
  std::unique_ptr<engine::World> world;
  GameManager* gm = nullptr;
  EnemyData* entry = nullptr;
  Projectile* bullet = nullptr;

  explicit Scene(int level) {
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    app::RegisterGameTypes();
    world = std::make_unique<engine::World>();
    world->SetStore(store.get());
    LocalDataManager::SetStore(store.get());
    LocalDataManager::SetLocalData(LocalDataType::Level, level);
    Platform::Reset();
    world->Service<engine::SceneManager>().LoadScene(1);
    world->Step(kFrame);
    gm = GameManager::Instance;
    engine::GameObject* o = world->CreateObject("entry");
    o->SetActive(false);
    entry = o->AddComponent<EnemyData>();
    entry->id = 101;
    bullet = world->CreateObject("bullet")->AddComponent<Projectile>();
    bullet->SetProjectileType(E_ProjectileType::Bullet101);
    bullet->BulletId = 1101;
  }
  ~Scene() {
    world.reset();
    LocalDataManager::SetStore(nullptr);
    Platform::Reset();
  }
};

// Hand-out, reset and return of a warm pooled soldier: what every spawn and every death
// costs once the level runs.
void BM_EnemyResetAndReturn(benchmark::State& state) {
  Scene scene(2);
  EnemyManager& manager = *scene.gm->enemyManager;
  for (auto _ : state) {
    engine::GameObject* obj = manager.Get(scene.entry, engine::Vector3{0, 0, 20});
    obj->GetComponent<Enemy>()->ReturnObj();
  }
}
BENCHMARK(BM_EnemyResetAndReturn);

// A blast over a field of enemies, none of them in range: the scan alone.
void BM_CheckEnemyOverAField(benchmark::State& state) {
  Scene scene(2);
  EnemyManager& manager = *scene.gm->enemyManager;
  for (int i = 0; i < state.range(0); ++i) manager.Get(scene.entry, engine::Vector3{i * 2.0f, 0, 40});
  for (auto _ : state) manager.CheckEnemy(scene.bullet, engine::Vector3{0, 0, -100}, 5.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CheckEnemyOverAField)->Arg(6)->Arg(30);

// One frame of level 8 in play with its first wave spawning and standing.
void BM_FrameOfAWave(benchmark::State& state) {
  Scene scene(8);
  scene.gm->StartGame();
  for (int i = 0; i < 120; ++i) scene.world->Step(kFrame);
  for (auto _ : state) scene.world->Step(kFrame);
}
BENCHMARK(BM_FrameOfAWave);

}  // namespace

BENCHMARK_MAIN();
