// Steady-frame cost of the enemy state machines and the effect pools: 40 enemies stepping
// their machines (turning to the player, delayed transitions between states) while holes,
// explosions, grenade bursts, health bursts and coins are shown every few frames. Heap
// allocations are counted by replacing the global allocator in this program only; the goal
// is none per frame once the pools are warm.
//
// Argument 0 leaves most pooled objects unshown, as in a level where the player uses one
// gun; argument 1 shows every pooled object once during the warm-up. The difference is the
// engine's: components that were awoken but never started (a pooled object that has not been
// shown yet) keep the world's start list busy, and sorting it costs a buffer every frame.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "ai/AIControl.h"
#include "ai/AiTarget.h"
#include "bench/support/CountingAllocator.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTypes.h"
#include "fx/FxMananger.h"
#include "fx/FxTypes.h"
#include "host/QualityManager.h"
#include "progress/LocalDataManager.h"
#include "tables/CsvUtils.h"
#include "tables/TableLoader.h"

namespace {

// A state that faces the player and, every so often, schedules a delayed move to its
// partner state, the way the idle and attack states hand over to each other.
class PatrolState : public FSMState {
 public:
  PatrolState(StateID id, StateID next, engine::Transform* body, AIControl* control, float every)
      : FSMState(nullptr, body), next_(next), control_(control), every_(every) {
    stateID = id;
  }
  void DoBeforeEntering() override {
    FSMState::DoBeforeEntering();
    elapsed_ = 0;
    scheduled_ = false;
  }
  void Reason() override {
    if (!scheduled_ && elapsed_ > every_) {
      control_->SetTransition(0.25f, next_);
      scheduled_ = true;
    }
  }
  void Act() override {
    elapsed_ += 0.016f;
    LookAtTarget();
  }

 private:
  StateID next_;
  AIControl* control_;
  float every_;
  float elapsed_ = 0;
  bool scheduled_ = false;
};

// Plays effects on a fixed rhythm, the way a busy fight does.
class EffectDriver : public engine::Component {
 public:
  FxMananger* fx = nullptr;
  void Update() override {
    ++frame_;
    const engine::Vector3 p{float(frame_ % 17), 0, float(frame_ % 23)};
    fx->ShowHole(p, frame_ % 2 ? 1101 : 1503);
    if (frame_ % 5 == 0) fx->ShowExplorer(p);
    if (frame_ % 7 == 0) fx->ShowGrenade(p);
    if (frame_ % 11 == 0) fx->ShowCoin(p, 100, 5);
    if (frame_ % 13 == 0) fx->ShowHp(p, {1, 0, 0, 0}, 1 + frame_ % 100);
  }

 private:
  int frame_ = 0;
};

void Prepare() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::RegisterAudioTypes();
  engine::RegisterPhysicsTypes();
  engine::RegisterRenderTypes();
  engine::RegisterTweenTypes();
  engine::RegisterUiTypes();
  RegisterFxTypes();
  auto tables = _Scripts::CsvDataUtil::LoadGameTables();
  if (tables.ok()) _Scripts::CsvDataUtil::CsvUtils::Load(tables.csv);
}

void ShowEveryPooledObject(FxMananger& fx) {
  const engine::Vector3 p{0, 0, 0};
  for (const auto& [id, pool] : fx.holeMap)
    for (size_t k = 0; k < pool.size(); ++k) fx.ShowHole(p, id);
  for (int k = 0; k < 4; ++k) {
    fx.ShowExplorer(p);
    fx.ShowGrenade(p);
    fx.ShowCoin(p, 0, 1);
    fx.ShowHp(p, {1, 0, 0, 0}, 1 + 25 * k);
  }
  fx.ShowWall(p);
  fx.ShowFire(p, {1, 0, 0, 0});
}

void BM_SteadyFrameAllocations(benchmark::State& state) {
  Prepare();
  auto store = engine::MakeMemoryStore();
  LocalDataManager::SetStore(store.get());
  QualityManager::hasInit = true;
  QualityManager::currentQuality = Quality::High;
  engine::World world;
  AiTarget::Of(world).SetLookPoint({0, 1.5f, 0});

  auto* managers = world.CreateObject("GameManager");
  auto* fx = managers->AddComponent<FxMananger>();
  fx->InitFx();
  if (state.range(0) == 1) ShowEveryPooledObject(*fx);
  managers->AddComponent<EffectDriver>()->fx = fx;

  for (int i = 0; i < 40; ++i) {
    auto* enemy = world.CreateObject("enemy");
    enemy->transform().SetPosition({float(i % 8) * 3 - 12, 0, 20 + float(i / 8) * 3});
    auto* control = enemy->AddComponent<AIControl>();
    control->fsm = std::make_unique<FSMSystem>();
    engine::Transform* body = &enemy->transform();
    control->fsm->AddState(std::make_unique<PatrolState>(StateID::Death, StateID::NewIdle, body, control, 0.1f));
    control->fsm->AddState(
        std::make_unique<PatrolState>(StateID::NewIdle, StateID::NewAttack, body, control, 0.4f + 0.01f * i));
    control->fsm->AddState(std::make_unique<PatrolState>(StateID::NewAttack, StateID::NewIdle, body, control, 0.7f));
    control->SetTransition(StateID::NewIdle);
  }
  // Warm up: every pool wraps and every timer list reaches its working size.
  for (int i = 0; i < 600; ++i) world.Step(1.0f / 60);

  const long long before = bench_support::AllocationCount();
  long long frames = 0;
  for (auto _ : state) {
    world.Step(1.0f / 60);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench_support::AllocationCount() - before) / static_cast<double>(frames ? frames : 1);
  state.counters["pending_invokes"] = static_cast<double>(world.pendingInvokeCount());
  QualityManager::Reset();
  LocalDataManager::SetStore(nullptr);
}
BENCHMARK(BM_SteadyFrameAllocations)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
