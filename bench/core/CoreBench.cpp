// Frame costs of the engine core: per-Update dispatch, and heap allocations in a steady
// frame with many pending timed calls and waiting routines (counted by replacing the
// global allocator in this program only).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/support/CountingAllocator.h"
#include "engine/core/World.h"

namespace {

// The body is a bare increment, so the time measured is nearly all dispatch.
struct Ticker : engine::Component {
  int ticks = 0;
  void Update() override { ++ticks; }
};

// Holds one timed call and one routine pending for the whole run: at 0.016 s a frame, a million
// seconds is 62.5 million frames away.
struct Waiter : engine::Component {
  void Noop() {}
  engine::Routine Wait() {
    for (;;) co_await engine::WaitForSeconds(1.0e6f);
  }
};

void BM_UpdateDispatch(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::World world;
  for (int i = 0; i < count; ++i) world.CreateObject("t")->AddComponent<Ticker>();
  // The first frame runs untimed, which keeps one-off start work out of the figure.
  world.Step(0.016f);
  for (auto _ : state) world.Step(0.016f);
  // An inverted rate is time divided by updates, in seconds: 1000 frames of 2000 objects in 0.02 s
  // give 1e-8, or 10 ns.
  state.counters["ns_per_update"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_SteadyFrameAllocations(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < 1000; ++i) {
    auto* w = world.CreateObject("w")->AddComponent<Waiter>();
    // Adding i gives each timed call its own due time.
    w->Invoke(&Waiter::Noop, 1.0e6f + i);
    w->StartCoroutine(w->Wait());
  }
  // Warm-up comes before the baseline count is read, so allocations made in these first frames are
  // left out.
  for (int i = 0; i < 10; ++i) world.Step(0.016f);
  const long long before = bench_support::AllocationCount();
  long long frames = 0;
  for (auto _ : state) {
    world.Step(0.016f);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench_support::AllocationCount() - before) / static_cast<double>(frames);
  // Read after the loop, these two show how much waiting load was still in place.
  state.counters["pending_invokes"] = static_cast<double>(world.pendingInvokeCount());
  state.counters["routines"] = static_cast<double>(world.routineCount());
}
BENCHMARK(BM_SteadyFrameAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
