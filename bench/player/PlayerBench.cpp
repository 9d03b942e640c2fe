// The player's cost on the shipped game scene: one frame of level 8 with the soldier at his
// first fighting position holding the view and firing the gatling into the first wave,
// and the heap allocations of such a frame.
//
//   build/bench/player/player_bench

#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameTypes.h"
#include "bench/support/CountingAllocator.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/DeviceInfo.h"
#include "engine/input/InputService.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "host/Platform.h"
#include "level/GameManager.h"
#include "level/ModeStateManager.h"
#include "level/SupplyManager.h"
#include "player/FpsController.h"
#include "player/Player.h"
#include "player/PlayerHud.h"
#include "progress/LocalDataManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kGatling = 503;

// A device that plays and forgets, as the desktop mixer does: the headless backend keeps a
// record of every play for the tests, which is not a cost of the game.
class SilentAudio : public engine::AudioBackend {
 public:
  engine::VoiceId Play(const engine::AudioClipPtr&, float, bool loop) override {
    looping_ = loop;
    return ++voice_;
  }
  void Stop(engine::VoiceId) override { looping_ = false; }
  bool IsPlaying(engine::VoiceId voice) const override { return looping_ && voice == voice_; }
  void SetVolume(engine::VoiceId, float) override {}
  void SetLoop(engine::VoiceId, bool loop) override { looping_ = loop; }
  void SetMasterVolume(float) override {}
  void StopAll() override { looping_ = false; }
  void Update(double) override {}

 private:
  engine::VoiceId voice_ = 0;
  bool looping_ = false;
};

struct Fight {
  std::unique_ptr<engine::KeyValueStore> store = engine::MakeMemoryStore();
  std::unique_ptr<engine::World> world;
  GameManager* gm = nullptr;
  Player* player = nullptr;

  explicit Fight(bool fire) {
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    app::RegisterGameTypes();
    world = std::make_unique<engine::World>();
    world->SetStore(store.get());
    world->Service<engine::Audio>().SetBackend(std::make_unique<SilentAudio>());
    LocalDataManager::SetStore(store.get());
    LocalDataManager::SetLocalData(LocalDataType::Level, 8);
    Platform::Reset();
    world->Service<engine::SceneManager>().LoadScene(1);
    world->Step(kFrame);
    gm = GameManager::Instance;
    player = gm->player;
    // The supply dialog closes at once, as a player who skips it.
    PlayerHud::Of(*world).showDialogSupply = [g = gm] {
      g->isGameStart = true;
      g->modeManager->EndSupply();
    };
    gm->StartGame();
    for (int i = 0; i < 60 * 10 && !(gm->isGameStart && player->State == E_PlayerState::Third); ++i)
      world->Step(kFrame);
    // The gatling picked from a supply drop, with rounds enough for the whole measurement.
    gm->supplyManager->gunArry[1] = kGatling;
    gm->supplyManager->bulletNum[1] = 1 << 30;
    player->AddSupply(kGatling);
    player->ChangeGun(1);
    // Let the first wave walk in and the gun-change lock pass, then hold the view.
    for (int i = 0; i < 60 * 6; ++i) world->Step(kFrame);
    const auto& device = world->Service<engine::DeviceInfo>();
    if (fire)
      world->Service<engine::InputService>().scripted().Down(
          engine::Vector2{device.screenWidth() / 2.0f, device.screenHeight() / 2.0f});
    // Warm up: every pool, timer list and draw list reaches its working size.
    for (int i = 0; i < 60 * 8; ++i) world->Step(kFrame);
  }
  ~Fight() {
    world.reset();
    LocalDataManager::SetStore(nullptr);
    Platform::Reset();
  }
  int Living() const {
    int n = 0;
    for (Enemy* e : gm->enemyManager->enemyList)
      if (e->blackBoard && !e->blackBoard->isDeath) ++n;
    return n;
  }
};

void BM_FrameFiringTheGatlingIntoAWave(benchmark::State& state) {
  Fight fight(state.range(0) != 0);
  const int living = fight.Living();
  const long long before = bench_support::AllocationCount();
  long long frames = 0;
  for (auto _ : state) {
    fight.world->Step(kFrame);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench_support::AllocationCount() - before) / static_cast<double>(frames ? frames : 1);
  state.counters["enemies_at_start"] = living;
  state.counters["aiming"] = fight.player->State == E_PlayerState::Fps ? 1 : 0;
  state.counters["gatling_in_hand"] = fight.gm->gunId == kGatling ? 1 : 0;
}
// Ten seconds of fire (argument 1), the same frames for every run; argument 0 is the same
// frame with the soldier ducked, for comparison.
BENCHMARK(BM_FrameFiringTheGatlingIntoAWave)->Arg(0)->Arg(1)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
