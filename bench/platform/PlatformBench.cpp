// Whole frames of the desktop front-end on the demo scene: a UI-only screen (like a menu) and
// a 3-D scene of about 300 lit primitives with shadows, fog, particles, a line and a trail
// under the UI (like a running level). Each iteration steps the world by 1/60 s, draws and
// presents; "fps" is iterations per wall-clock second, "allocs_per_frame" the heap allocations
// of a steady frame (world step included), "peak_rss_MB" the process's peak
// resident memory so far and "rss_MB" the resident memory when the case ends.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <new>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/desktop/DemoScene.h"
#include "engine/platform/desktop/DesktopRunner.h"

// Every allocation of the process is counted, so a case can report how many a steady frame
// makes (the renderers reserve their buffers once and should add none).
namespace {
std::atomic<long long> gAllocations{0};
}
// GCC takes the replaced operators for a mismatched malloc/delete pair once they are inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
  ++gAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {

// A line of /proc/self/status ("VmHWM" peak, "VmRSS" now) in megabytes.
double StatusMegabytes(const char* key) {
  std::ifstream status("/proc/self/status");
  const std::string prefix = std::string(key) + ":";
  for (std::string line; std::getline(status, line);)
    if (line.rfind(prefix, 0) == 0) return std::stod(line.substr(prefix.size())) / 1024.0;
  return 0;
}

void Frames(benchmark::State& state, engine::platform::DemoSceneOptions demo) {
  engine::World world;
  engine::platform::BuildDemoScene(world, demo);
  engine::platform::DesktopOptions options;
  options.sound = false;
  options.vsync = false;  // measure drawing, not the display's refresh
  std::string error;
  auto session = engine::platform::DesktopSession::Open(world, options, &error);
  if (!session) {
    state.SkipWithError(("no window (run under xvfb-run): " + error).c_str());
    return;
  }
  session->SetFramePacing(false);
  session->SetPauseWhenUnfocused(false);
  for (int i = 0; i < 10; ++i) {  // shaders, textures and buffers settle in
    session->RunFrame(1.0f / 60, {});
    session->Present();
  }
  const long long allocationsBefore = gAllocations.load();
  for (auto _ : state) {
    session->RunFrame(1.0f / 60, {});
    session->Present();
  }
  const double allocations = static_cast<double>(gAllocations.load() - allocationsBefore);
  engine::platform::DesktopRunReport report;
  session->FillReport(report);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = report.lastDrawCalls;
  state.counters["allocs_per_frame"] =
      allocations / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["peak_rss_MB"] = StatusMegabytes("VmHWM");
  state.counters["rss_MB"] = StatusMegabytes("VmRSS");
  state.SetLabel(report.glRenderer);
}

engine::platform::DemoSceneOptions UiOnly() {
  engine::platform::DemoSceneOptions o;
  o.world3d = false;
  return o;
}

engine::platform::DemoSceneOptions Level(int primitives, bool shadows) {
  engine::platform::DemoSceneOptions o;
  o.primitives = primitives;
  o.shadows = shadows;
  return o;
}

BENCHMARK_CAPTURE(Frames, ui_only, UiOnly())->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK_CAPTURE(Frames, level_300_shadows, Level(300, true))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);
BENCHMARK_CAPTURE(Frames, level_300_no_shadows, Level(300, false))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
