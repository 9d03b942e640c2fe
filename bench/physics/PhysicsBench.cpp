// Ray casts against a level of 300 box colliders (settled, and just built), and physics steps
// with 100 dynamic pieces.

#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace {

using engine::Physics;
using engine::RaycastHit;
using engine::Vector3;
namespace layers = engine::layers;

struct Ray {
  Vector3 origin, direction;
};

// 300 boxes over a 120 x 120 m level (ground, covers, walls, enemies' boxes on several
// layers), settled so that nothing is on the per-query list; 1024 rays of 50 m from about
// chest height in random directions.
struct Level {
  engine::World world;
  std::vector<Ray> rays;
  std::vector<engine::BoxCollider*> boxes;

  explicit Level(int colliders = 300, int settleSteps = 60) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-60, 60), size(0.5f, 4), height(0, 3), unit(-1, 1);
    const int kLayers[] = {layers::kDefault, layers::kObstacle, layers::kEnemy, layers::kInteraction};
    for (int i = 0; i < colliders; ++i) {
      engine::GameObject* o = world.CreateObject("box");
      o->SetLayer(kLayers[i % 4]);
      o->transform().SetPosition({pos(rng), height(rng), pos(rng)});
      o->transform().SetLocalEulerAngles({0, pos(rng) * 3, 0});
      o->AddComponent<engine::BoxCollider>()->SetSize({size(rng), size(rng), size(rng)});
      boxes.push_back(o->GetComponent<engine::BoxCollider>());
    }
    for (int i = 0; i < settleSteps; ++i) Physics::Current().Simulate(0.02f);
    for (int i = 0; i < 1024; ++i) {
      Vector3 d(unit(rng), unit(rng) * 0.1f, unit(rng));
      if (glm::length(d) < 0.1f) d = Vector3(1, 0, 0);
      rays.push_back({Vector3(pos(rng), 1.5f, pos(rng)), glm::normalize(d)});
    }
  }
};

void BM_RaycastNearest300(benchmark::State& state) {
  Level level;
  const int mask = engine::LayerMask::GetMask("Enemy", "Obstacle", "Interaction");
  size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    const Ray& r = level.rays[i++ & 1023];
    RaycastHit hit;
    hits += Physics::Raycast(r.origin, r.direction, hit, 50, mask);
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastNearest300);

// The same rays right after the level is built, before any physics step has run.
void BM_RaycastNearest300JustBuilt(benchmark::State& state) {
  Level level(300, 0);
  const int mask = engine::LayerMask::GetMask("Enemy", "Obstacle", "Interaction");
  size_t i = 0;
  for (auto _ : state) {
    const Ray& r = level.rays[i++ & 1023];
    RaycastHit hit;
    benchmark::DoNotOptimize(Physics::Raycast(r.origin, r.direction, hit, 50, mask));
  }
}
BENCHMARK(BM_RaycastNearest300JustBuilt);

void BM_RaycastAll300(benchmark::State& state) {
  Level level;
  std::array<RaycastHit, 10> hits;
  size_t i = 0;
  long total = 0;
  for (auto _ : state) {
    const Ray& r = level.rays[i++ & 1023];
    total += Physics::RaycastNonAlloc(r.origin, r.direction, hits, 50, ~(1 << layers::kIgnoreRaycast));
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits_per_ray"] = static_cast<double>(total) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastAll300);

// The same level while N of its colliders keep moving (enemies walking): those are
// re-synced from their transforms before every query.
void BM_RaycastAll300WithMovers(benchmark::State& state) {
  Level level;
  const int movers = static_cast<int>(state.range(0));
  std::array<RaycastHit, 10> hits;
  size_t i = 0;
  for (auto _ : state) {
    for (int m = 0; m < movers; ++m) level.boxes[m]->transform().Translate({0.001f, 0, 0}, true);
    const Ray& r = level.rays[i++ & 1023];
    benchmark::DoNotOptimize(Physics::RaycastNonAlloc(r.origin, r.direction, hits, 50));
  }
}
BENCHMARK(BM_RaycastAll300WithMovers)->Arg(20)->Arg(100);

// 100 loose pieces (a few broken covers) tumbling onto the ground among the 300-box level;
// the scene is reset every 100 steps so the pieces stay awake and in contact.
void BM_Step100Pieces(benchmark::State& state) {
  Level level;
  engine::GameObject* ground = level.world.CreateObject("ground");
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<engine::BoxCollider>()->SetSize({200, 1, 200});
  std::vector<engine::Rigidbody*> pieces;
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> jitter(-1, 1);
  auto place = [&](int k, engine::Rigidbody* b) {
    const int cover = k / 10;
    b->transform().SetPosition({cover * 3.0f + jitter(rng) * 0.5f, 1.0f + (k % 10) * 0.4f, jitter(rng) * 0.5f});
    b->SetVelocity({jitter(rng) * 3, 2, jitter(rng) * 3});
    b->SetAngularVelocity({jitter(rng), jitter(rng), jitter(rng)});
  };
  for (int k = 0; k < 100; ++k) {
    engine::GameObject* o = level.world.CreateObject("piece");
    o->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.3f, 0.4f});
    pieces.push_back(o->AddComponent<engine::Rigidbody>());
    place(k, pieces.back());
  }
  Physics& physics = Physics::Current();
  int steps = 0;
  for (auto _ : state) {
    physics.Simulate(0.02f);
    if (++steps % 100 == 0) {
      state.PauseTiming();
      for (int k = 0; k < 100; ++k) place(k, pieces[k]);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_Step100Pieces)->Unit(benchmark::kMicrosecond);

// A physics step of the settled level alone, for comparison.
void BM_StepLevelOnly(benchmark::State& state) {
  Level level;
  Physics& physics = Physics::Current();
  for (auto _ : state) physics.Simulate(0.02f);
}
BENCHMARK(BM_StepLevelOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
