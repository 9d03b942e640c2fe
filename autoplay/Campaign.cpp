#include "autoplay/Campaign.h"

#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/ContentFingerprint.h"
#include "app/GameTypes.h"
#include "autoplay/AutoplayHost.h"
#include "autoplay/Eyes.h"
#include "autoplay/WorldChecksum.h"
#include "enemies/EnemyHud.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/DeviceInfo.h"
#include "engine/resources/ResourcePath.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/UiService.h"
#include "host/Platform.h"
#include "host/QualityManager.h"
#include "level/GameManager.h"
#include "player/MyViewCtl.h"
#include "player/Player.h"
#include "progress/LocalDataManager.h"
#include "weapons/TrajectoryManager.h"
#include "weapons/WeaponBase.h"

namespace autoplay {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kProgressEvery = 600;  // frames between two progress reports
// The loading scene and the first start menu take a few seconds; a run that has not reached
// the start menu after this long will never play.
constexpr float kBootSeconds = 30;
constexpr std::size_t kSoundsRemembered = 64;

}  // namespace

Campaign::Campaign(const CampaignConfig& config) : config_(config), choices_(config.seed * 0x2545f4914f6cdd1dull + 7) {}

Campaign::~Campaign() { TearDown(); }

float Campaign::Now() const { return world_ ? static_cast<float>(world_->time().realtimeSinceStartup) : 0.0f; }

void Campaign::SetUp() {
  previousSink_ = engine::Log::SetSink({});
  engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
    if (line == "data error") ++dataErrors_;
    if (config_.verbose && previousSink_) previousSink_(level, line);
  });
  app::RegisterGameTypes();
  Platform::Reset();
  QualityManager::Reset();
  GameManager::isFirst = true;
  // The game's statics outlive a world: a run after another in the same process (the three
  // skills of --skill all) must start from the same state as a run of its own.
  TrajectoryManager::spNum = 0;
  MyViewCtl::dragDeta = engine::Vector2{0, 0};
  store_ = engine::MakeMemoryStore();
  host_ = std::make_unique<AutoplayHost>(config_.seed, config_.grantShare);
  world_ = std::make_unique<engine::World>(engine::WorldConfig{config_.seed, ""});
  world_->SetStore(store_.get());
  LocalDataManager::SetStore(store_.get());
  LocalDataManager::SetLocalData(LocalDataType::Level, config_.firstLevel);
  engine::DeviceInfo& device = world_->Service<engine::DeviceInfo>();
  device.SetPlatform(engine::RuntimePlatform::Desktop);
  Platform::SetDevelopmentBuild(false);
  Platform::InstallHost(host_.get());
  Platform::SetCurrentActivity(host_.get());
  engine::GameObject* bridge = world_->CreateObject("Platform");
  bridge->AddComponent<Platform>();
  world_->DontDestroyOnLoad(*bridge);
  eyes_ = std::make_unique<Eyes>(*world_);
  feed_ = std::make_unique<InputFeed>(*world_, record_);
  fighter_ = std::make_unique<Fighter>(config_.skill, config_.seed);
  run_ = RunResult{};
  run_.skill = TraitsOf(config_.skill).name;
  run_.seed = config_.seed;
  nextLevel_ = config_.firstLevel;
  frame_ = 0;
  screen_ = Screen::Boot;
  screenSince_ = 0;
  // Nothing draws the bot's world: no draw list each frame (the UI is still laid out for its
  // touches and for what the bot reads off the screen).
  world_->Service<engine::ui::UiService>().SetDrawsEachFrame(false);
  // Nothing listens either: the silent backend need not remember a whole campaign's sounds.
  if (engine::NullAudioBackend* silent = world_->Service<engine::Audio>().nullBackend())
    silent->SetHistoryLimit(kSoundsRemembered);
  world_->Service<engine::SceneManager>().LoadScene(0);
}

void Campaign::TearDown() {
  if (!world_) return;
  if (Platform::_instance) Platform::_instance->OnApplicationQuit();
  world_.reset();
#if defined(__GLIBC__)
  // The run's world is gone: its pages go back to the system rather than wait in the
  // allocator's free lists for a next run that would reuse them in another shape.
  ::malloc_trim(0);
#endif
  LocalDataManager::SetStore(nullptr);
  Platform::Reset();
  QualityManager::Reset();
  engine::Log::SetSink(std::move(previousSink_));
  previousSink_ = {};
}

void Campaign::ToScreen(Screen s) {
  static constexpr const char* kNames[] = {"boot", "menu", "shop", "fight", "win", "lose", "other", "quit", "done"};
  if (config_.verbose && s != screen_)
    std::fprintf(stderr, "autoplay: frame %lld: %s -> %s (%s)\n", frame_, kNames[static_cast<int>(screen_)],
                 kNames[static_cast<int>(s)], TopDialogType().c_str());
  screen_ = s;
  screenSince_ = Now();
}

RunResult Campaign::Play(Tape* record) {
  record_ = record;
  SetUp();
  if (record_) {
    record_->seed = config_.seed;
    record_->firstLevel = config_.firstLevel;
    record_->lastLevel = config_.lastLevel;
    record_->skill = TraitsOf(config_.skill).name;
    record_->content = app::ContentFingerprint(engine::DefaultResourceRoot());
    record_->events.clear();
    record_->checks.clear();
  }
  while (screen_ != Screen::Done && !(stopRequested && stopRequested())) {
    feed_->SetFrame(frame_);
    Decide();
    StepFrame();
  }
  if (current_) EndLevel(LevelResult::TimedOut);  // stopped in the middle of a level
  if (record_) {
    record_->frames = frame_;
    record_->checks = run_.checks;
  }
  run_.frames = frame_;
  run_.videosShown = host_->videosShown();
  run_.videosGranted = host_->videosGranted();
  run_.dataErrors = dataErrors_;
  if (onProgress) onProgress(run_, config_.lastLevel - config_.firstLevel + 1);
  RunResult result = run_;
  TearDown();
  return result;
}

RunResult Campaign::Replay(const Tape& tape, ReplayVerdict& verdict) {
  config_.seed = tape.seed;
  config_.firstLevel = tape.firstLevel;
  config_.lastLevel = tape.lastLevel;
  if (auto s = ParseSkill(tape.skill)) config_.skill = *s;
  record_ = nullptr;
  SetUp();
  verdict = ReplayVerdict{};
  size_t next = 0, check = 0;
  while (frame_ < tape.frames && !(stopRequested && stopRequested())) {
    feed_->SetFrame(frame_);
    for (; next < tape.events.size() && tape.events[next].frame == frame_; ++next) feed_->Play(tape.events[next]);
    StepFrame();
    for (; check < tape.checks.size() && tape.checks[check].frame <= frame_; ++check) {
      const TapeCheck& want = tape.checks[check];
      const TapeCheck& got = run_.lastCheck;
      if (want.frame != got.frame || want.hash != got.hash) {
        verdict = ReplayVerdict{false, want.frame, want.hash, want.frame == got.frame ? got.hash : 0};
        break;
      }
    }
    if (!verdict.exact) break;
  }
  run_.frames = frame_;
  run_.dataErrors = dataErrors_;
  RunResult result = run_;
  TearDown();
  return result;
}

void Campaign::StepFrame() {
  world_->Step(kFrame);
  ++frame_;
  if (frame_ % kCheckEvery == 0) run_.AddCheck(TapeCheck{frame_, WorldChecksum(*world_)}, record_ != nullptr);
  if (onProgress && frame_ % kProgressEvery == 0) {
    run_.frames = frame_;
    onProgress(run_, config_.lastLevel - config_.firstLevel + 1);
  }
}

void Campaign::Decide() {
  // A tap's finger and the back key lift on the frame after they went down.
  if (upPending_) {
    feed_->Up(upAt_);
    upPending_ = false;
  }
  if (backPending_ > 0) {
    feed_->Key(engine::KeyCode::Escape, false);
    backPending_ = 0;
  }
  Observe();
  switch (screen_) {
    case Screen::Boot:
      if (StartMenuShown())
        ToScreen(Screen::Menu);
      else if (Since() > kBootSeconds)
        ToScreen(Screen::Done);
      break;
    case Screen::Menu:
      OnMenu();
      break;
    case Screen::Shop:
      OnShop();
      break;
    case Screen::Fight:
      OnFight();
      break;
    case Screen::Win:
      OnWin();
      break;
    case Screen::Lose:
      OnLose();
      break;
    case Screen::Other:
      OnOther();
      break;
    case Screen::Quit:
      OnQuit();
      break;
    case Screen::Done:
      break;
  }
}

// The numbers of the report, read from the game: they measure the bot and never steer it.
void Campaign::Observe() {
  EnemyHud* hud = world_->GetService<EnemyHud>();
  if (hud && hud->showDamage && !damageHooked_) {
    damageHooked_ = true;
    hud->showDamage = [this, shown = hud->showDamage](int damage, bool isHead) {
      ++hits_;
      if (isHead) ++headShots_;
      shown(damage, isHead);
    };
  }
  const int money = LocalDataManager::GetLocalData(LocalDataType::Money, 0);
  const int delta = money - lastMoney_;
  lastMoney_ = money;
  if (screen_ == Screen::Shop && delta < 0) spentBefore_ -= delta;
  if (!current_) return;
  if (delta > 0) current_->coinsEarned += delta;
  GameManager* gm = GameManager::Instance;
  // The flag can still be up from the level before while the start menu shows.
  if (gm && gm->isGameStart && !StartMenuShown()) levelStarted_ = true;
  Player* player = gm ? gm->player : nullptr;
  if (!player) return;
  if (lastHp_ >= 0 && player->hp < lastHp_) current_->damageTaken += lastHp_ - player->hp;
  lastHp_ = player->hp;
  // A shot moves the gun's fire gate on; one shot a frame at most at 60 frames a second.
  if (WeaponBase* w = player->weapon) {
    if (w == lastWeapon_ && w->Busy > lastBusy_) ++current_->shots;
    lastWeapon_ = w;
    lastBusy_ = w->Busy;
  }
}

void Campaign::BeginLevel() {
  GameManager* gm = GameManager::Instance;
  current_ = LevelRecord{};
  current_->skill = TraitsOf(config_.skill).name;
  current_->level = gm ? gm->level : nextLevel_;
  current_->gun = gm ? gm->gunId : 0;
  current_->role = gm ? gm->roleId : 0;
  current_->coinsSpent = spentBefore_;
  spentBefore_ = 0;
  levelStart_ = frame_;
  lastHp_ = -1;
  lastWeapon_ = nullptr;
  levelStarted_ = false;
  hits0_ = hits_;
  headShots0_ = headShots_;
  covers0_ = fighter_->coverTimes();
}

void Campaign::SkipLevel() {
  // Given up, the next level comes next all the same, as --level would set it; set before the
  // start menu comes back, so the menu sets that level up.
  if (current_ && current_->level + 1 <= config_.lastLevel)
    feed_->Play(TapeEvent{frame_, 'L', 0, 0, current_->level + 1, false});
}

bool Campaign::LevelWon() const {
  return current_ && LocalDataManager::GetLocalData(LocalDataType::Level, 0) > current_->level;
}

void Campaign::EndLevel(LevelResult result) {
  if (!current_) return;
  LevelRecord r = *current_;
  current_.reset();
  r.result = result;
  r.frames = frame_ - levelStart_;
  r.hits = hits_ - hits0_;
  r.headShots = headShots_ - headShots0_;
  r.covers = fighter_->coverTimes() - covers0_;
  run_.levels.push_back(r);
  if (onLevelEnd) onLevelEnd(*world_);
  shopVisited_ = false;
  nextLevel_ = r.level + 1;
  if (nextLevel_ > config_.lastLevel) ToScreen(Screen::Done);
  if (onProgress) {
    run_.frames = frame_;
    onProgress(run_, config_.lastLevel - config_.firstLevel + 1);
  }
}

}  // namespace autoplay
