// Building the navigation mesh of a level of about ten boxes, planning paths, and moving
// twenty agents for one frame.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/Navigation.h"

namespace {

using engine::NavSource;
using engine::Quaternion;
using engine::Vector3;

// Four 30 x 20 m segments in a row (120 m of level) with six obstacles between them.
std::vector<NavSource> LevelSources() {
  const Quaternion id(1, 0, 0, 0);
  std::vector<NavSource> s;
  // Centres lie at x = 0, 30, 60 and 90, so the floor runs without a gap from x = -15 to 105 and
  // from z = -10 to 10. A height of 1 centred at y = -0.5 puts the top at y = 0, where walkers and
  // targets are placed.
  for (int i = 0; i < 4; ++i) s.push_back(NavSource::Box({i * 30.0f, -0.5f, 0}, id, {30, 1, 20}));
  for (int i = 0; i < 6; ++i)
    s.push_back(NavSource::Box({i * 18.0f + 5, 1, (i % 2 ? 4.0f : -4.0f)}, engine::math::Euler(0, i * 25.0f, 0),
                               {2, 2, 6}, NavSource::Area::Obstacle));
  return s;
}

void BM_BuildLevelNavMesh(benchmark::State& state) {
  engine::World world;
  auto& nav = world.Service<engine::Navigation>();
  const std::vector<NavSource> sources = LevelSources();
  engine::NavBuildSettings settings;
  // Benchmark arguments are integers, so the cell size is passed in hundredths: 20 gives 0.2 and
  // 40 gives 0.4.
  settings.cellSize = static_cast<float>(state.range(0)) / 100.0f;
  for (auto _ : state) benchmark::DoNotOptimize(nav.Build(sources, settings));
  // This is the time of the last build alone, while the benchmark's own time averages over the
  // iterations.
  state.counters["build_ms"] = nav.lastBuildMilliseconds();
}
BENCHMARK(BM_BuildLevelNavMesh)->Arg(20)->Arg(25)->Arg(30)->Arg(40)->Unit(benchmark::kMillisecond);

void BM_PlanPath(benchmark::State& state) {
  engine::World world;
  auto& nav = world.Service<engine::Navigation>();
  nav.Build(LevelSources());
  engine::GameObject* o = world.CreateObject("walker");
  o->transform().SetPosition({-10, 0, 0});
  auto* agent = o->AddComponent<engine::NavMeshAgent>(0.5f);
  std::mt19937 rng(5);
  // The ranges stay one unit inside the floor's edges; the fixed seed repeats the same targets
  // from run to run.
  std::uniform_real_distribution<float> x(-14, 104), z(-9, 9);
  for (auto _ : state) benchmark::DoNotOptimize(agent->SetDestination({x(rng), 0, z(rng)}));
}
BENCHMARK(BM_PlanPath)->Unit(benchmark::kMicrosecond);

void BM_MoveTwentyAgents(benchmark::State& state) {
  engine::World world;
  auto& nav = world.Service<engine::Navigation>();
  nav.Build(LevelSources());
  std::vector<engine::NavMeshAgent*> agents;
  std::mt19937 rng(9);
  std::uniform_real_distribution<float> x(-14, 104), z(-9, 9);
  for (int i = 0; i < 20; ++i) {
    engine::GameObject* o = world.CreateObject("walker");
    o->transform().SetPosition({x(rng), 0, z(rng)});
    agents.push_back(o->AddComponent<engine::NavMeshAgent>(0.5f));
    agents.back()->SetDestination({x(rng), 0, z(rng)});
  }
  // Set by hand, because the loop calls PostUpdate directly and never steps the world.
  world.time().deltaTime = 1 / 60.0f;
  int frames = 0;
  for (auto _ : state) {
    nav.PostUpdate();
    // New targets come every 120 frames, two simulated seconds. This planning is timed too: twenty
    // plans per 120 frames, or one per six frames on average.
    if (++frames % 120 == 0)
      for (auto* a : agents) a->SetDestination({x(rng), 0, z(rng)});
  }
}
BENCHMARK(BM_MoveTwentyAgents)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
