// Whole levels played headless to their win, the way the end-to-end test plays them: every
// frame each living enemy is shot through its body box until it dies, and a held boss wave's
// supply dialog is closed once the field is clear. Only the frames of play are timed (the
// boot and set-up are the level bench's subject); everything the game does in them counts,
// so the figures follow the player, infantry and bosses as they land.
//
//   speedup          simulated seconds over the seconds the frames took (thread CPU time)
//   allocs_per_frame heap allocations (global operator new) per frame of play
//   alloc_frames     frames of play that allocated at all (the goal is 0), averaged over the
//                    runs; physics keeps its freed blocks for the whole process, so the first
//                    run of a level also counts the blocks it makes the first time
//
// The UI builds no draw list, as in the headless game (nothing draws it); aligned allocations
// count too, and Bullet's memory comes from operator new.
//   worst_frame_us   the slowest single frame (worst_frame_at: its index in the level)
//
//   last_run_allocs, last_run_alloc_frames
//                    the same for the last run alone, once the process-wide recycled blocks
//                    (physics, tweens, coroutine frames) have been made
//   start_game_us    the level's set-up (GameManager::StartGame), untimed in the figures above
//
// build/bench/flow/flow_bench runs level 1, the heaviest shipped level, a boss level and a
// jeep level; add --every-level
// to play all of them (the survey that picks the heaviest), or --alloc-sites to print the
// call stacks of the allocations made in frames of play, or --slow-frames=US to list the
// frames slower than US microseconds.

#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "bench/support/CountingAllocator.h"
#include "enemies/BumpEnter.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/UiService.h"
#include "host/HostBridge.h"
#include "host/Platform.h"
#include "host/QualityManager.h"
#include "level/GameManager.h"
#include "level/GameMode.h"
#include "level/ModeStateManager.h"
#include "progress/LocalDataManager.h"
#include "weapons/Projectile.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMaxFrames = 60 * 600;

// The shipped level with the costliest frames (most enemies on the field at once), found by
// running with --every-level; re-check it when the wave content changes.
constexpr int kHeaviestLevel = 61;
// A boss level and a jeep level: their bosses, armed vehicles and the ride bring allocation
// sites of their own.
constexpr int kBossLevel = 10;
constexpr int kJeepLevel = 7;

// Frames are timed on the thread's CPU clock: on a shared machine the wall clock also counts
// the time other processes had the core.
double ThreadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

// Answers every host call as the scripted test host does with nothing scripted (false, 0),
// without keeping a record of each call as that one does: the figures are the game's own.
class QuietHost : public HostBridge {
 public:
  void Call(std::string_view, const HostArgs&) override {}
  bool CallBool(std::string_view, const HostArgs&) override { return false; }
  int CallInt(std::string_view, const HostArgs&) override { return 0; }
};

bool g_traceAllocations = false;
double g_slowFrameMicros = 0;  // --slow-frames=US: report frames slower than this

struct Play {
  double wallSeconds = 0;
  double simSeconds = 0;
  double worstFrame = 0;
  int worstFrameIndex = 0;
  double startSeconds = 0;  // GameManager::StartGame, the level's set-up
  long long allocations = 0;
  int allocFrames = 0;
  int frames = 0;
  bool won = false;
};

class LevelRun {
 public:
  explicit LevelRun(int level) {
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    Platform::Reset();
    QualityManager::Reset();
    GameManager::isFirst = true;
    Platform::SetCurrentActivity(&host_);
    world_ = std::make_unique<engine::World>(engine::WorldConfig{11, ""});
    world_->SetStore(store_.get());
    // As the headless game runs: nothing is drawn, so the UI builds no draw list.
    world_->Service<engine::ui::UiService>().SetDrawsEachFrame(false);
    LocalDataManager::SetStore(store_.get());
    LocalDataManager::SetLocalData(LocalDataType::Level, level);
    // The save of a player who has played before holds the coins (0 reads as no key does):
    // the memory store's first write of a key makes its entry, once in a save's life, not
    // something a frame of play does again.
    LocalDataManager::SetLocalData(LocalDataType::Money, 0);
    world_->Service<engine::SceneManager>().LoadScene(1);
    world_->Step(kFrame);
    gm_ = GameManager::Instance;
    mode_ = gm_->modeManager;
    engine::GameObject* o = world_->CreateObject("projectile");
    shot_ = o->AddComponent<Projectile>();
    shot_->SetProjectileType(static_cast<E_ProjectileType>(401));
    shot_->BulletId = 1401;
    targets_.reserve(256);
    boxes_.reserve(64);
  }
  ~LevelRun() {
    world_.reset();
    LocalDataManager::SetStore(nullptr);
    QualityManager::Reset();
    Platform::Reset();
  }

  // Not inlined: profilers start collecting at this function (valgrind --toggle-collect).
  [[gnu::noinline]] Play PlayToWin() {
    Play p;
    // The level's set-up (what it builds ahead so its frames need not) is not a frame of play,
    // but its cost is reported beside them.
    const double s0 = ThreadSeconds();
    gm_->StartGame();
    p.startSeconds = ThreadSeconds() - s0;
    bool supplyClosed = false;
    for (int frame = 0; frame < kMaxFrames && !p.won; ++frame) {
      // Finding the body boxes is the harness's business, not the game's: done untimed.
      FindTargets();
      bench_support::TraceAllocations(g_traceAllocations);
      const long long before = bench_support::AllocationCount();
      const double t0 = ThreadSeconds();
      if (mode_->isBoss && gm_->isGenEnemy && Living() == 0 && !supplyClosed) {
        supplyClosed = true;
        mode_->EndSupply();
      }
      ShootTargets();
      world_->Step(kFrame);
      const double s = ThreadSeconds() - t0;
      const long long allocs = bench_support::AllocationCount() - before;
      bench_support::TraceAllocations(false);
      if (g_slowFrameMicros > 0 && s * 1e6 > g_slowFrameMicros)
        std::fprintf(stderr, "slow frame %d: %.0f us, wave %d, segment %d\n", frame, s * 1e6, mode_->waveNum,
                     mode_->realWaveNum);
      p.wallSeconds += s;
      if (s > p.worstFrame) {
        p.worstFrame = s;
        p.worstFrameIndex = frame;
      }
      p.allocations += allocs;
      p.allocFrames += allocs ? 1 : 0;
      ++p.frames;
      auto* game = dynamic_cast<GameMode*>(mode_->current);
      p.won = game && game->isOver;
    }
    p.simSeconds = p.frames * static_cast<double>(kFrame);
    return p;
  }

 private:
  int Living() const {
    int n = 0;
    for (Enemy* e : gm_->enemyManager->enemyList)
      if (!e->blackBoard->isDeath) ++n;
    return n;
  }
  void FindTargets() {
    targets_.clear();
    for (Enemy* e : gm_->enemyManager->enemyList) {
      boxes_.clear();
      e->gameObject().GetComponentsInChildren(boxes_);
      if (!boxes_.empty()) targets_.push_back({e, &boxes_.back()->gameObject()});
    }
  }
  void ShootTargets() {
    for (const Target& t : targets_)
      for (int i = 0; i < 100 && !t.enemy->blackBoard->isDeath; ++i)
        engine::SendMessage(*t.box, &IProjectileHit::OnProjectileHit, shot_);
  }

  struct Target {
    Enemy* enemy;
    engine::GameObject* box;
  };
  std::unique_ptr<engine::KeyValueStore> store_ = engine::MakeMemoryStore();
  QuietHost host_;
  std::unique_ptr<engine::World> world_;
  GameManager* gm_ = nullptr;
  ModeStateManager* mode_ = nullptr;
  Projectile* shot_ = nullptr;
  std::vector<Target> targets_;
  std::vector<BumpEnter*> boxes_;
};

void BM_WholeLevel(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  Play total;
  int runs = 0;
  int lastAllocFrames = 0;
  long long lastAllocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<LevelRun>(level);
    state.ResumeTiming();
    const Play p = run->PlayToWin();
    state.SetIterationTime(p.wallSeconds);
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
    if (!p.won) {
      state.SkipWithError(("level " + std::to_string(level) + " was not won").c_str());
      return;
    }
    total.wallSeconds += p.wallSeconds;
    total.simSeconds += p.simSeconds;
    if (p.worstFrame > total.worstFrame) {
      total.worstFrame = p.worstFrame;
      total.worstFrameIndex = p.worstFrameIndex;
    }
    total.allocations += p.allocations;
    total.allocFrames += p.allocFrames;
    total.frames += p.frames;
    total.startSeconds += p.startSeconds;
    lastAllocFrames = p.allocFrames;
    lastAllocations = p.allocations;
    ++runs;
  }
  if (runs == 0) return;
  state.counters["speedup"] = total.simSeconds / total.wallSeconds;
  state.counters["frames"] = total.frames / runs;
  state.counters["frame_us"] = 1e6 * total.wallSeconds / total.frames;
  state.counters["worst_frame_us"] = 1e6 * total.worstFrame;
  state.counters["worst_frame_at"] = total.worstFrameIndex;
  state.counters["allocs_per_frame"] = static_cast<double>(total.allocations) / total.frames;
  state.counters["alloc_frames"] = static_cast<double>(total.allocFrames) / runs;
  state.counters["start_game_us"] = 1e6 * total.startSeconds / runs;
  state.counters["last_run_allocs"] = static_cast<double>(lastAllocations);
  state.counters["last_run_alloc_frames"] = lastAllocFrames;
}

}  // namespace

int main(int argc, char** argv) {
  app::RegisterGameTypes();
  bool every = false;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--every-level") == 0)
      every = true;
    else if (std::strcmp(argv[i], "--alloc-sites") == 0)
      g_traceAllocations = true;
    else if (std::strncmp(argv[i], "--slow-frames=", 14) == 0)
      g_slowFrameMicros = std::atof(argv[i] + 14);
    else
      args.push_back(argv[i]);
  }
  auto* b = benchmark::RegisterBenchmark("BM_WholeLevel", BM_WholeLevel);
  b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
  if (every)
    b->DenseRange(1, 90);
  else
    b->Arg(1)->Arg(kHeaviestLevel)->Arg(kBossLevel)->Arg(kJeepLevel);
  int n = static_cast<int>(args.size());
  benchmark::Initialize(&n, args.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_traceAllocations) bench_support::PrintAllocationSites(stdout, 200);
  return 0;
}
