#include "app/GameSession.h"

#include <cstdio>
#include <string_view>

#include "app/GameTypes.h"
#include "app/StopSignal.h"
#include "engine/input/DeviceInfo.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiService.h"
#include "host/DesktopHostOverlay.h"
#include "host/Platform.h"
#include "level/GameManager.h"
#include "level/ModeStateManager.h"
#include "progress/LocalDataManager.h"
#include "ui/menus/DialogQuery.h"

namespace app {
namespace {

constexpr float kFixedFrame = 1.0f / 60.0f;
constexpr int kDefaultHeadlessFrames = 600;
// The loading scene waits 0.6 s and fills its bar before handing over: a run this long
// must have reached the game scene.
constexpr int kHandOverFrames = 120;

std::string Seconds(float s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(s));
  return text;
}

}  // namespace

std::string HeadlessSummary(const HeadlessFacts& f, bool verbose) {
  std::string line = "outpost: ";
  if (f.level <= 0) {
    line += "no level was set up";
  } else if (!f.started) {
    line += "level " + std::to_string(f.level) + " ready, " + std::to_string(f.waves) +
            (f.waves == 1 ? " wave" : " waves") + "; the fight had not begun";
  } else {
    line += "level " + std::to_string(f.level) + ", wave " + std::to_string(f.wave + 1) + " of " +
            std::to_string(f.waves) + " in play";
  }
  line += " after " + Seconds(f.seconds) + (f.quit ? " (the player quit)" : f.stopped ? " (stopped)" : "");
  if (verbose) {
    line += " [" + std::to_string(f.frames) + " frames headless, scene " + std::to_string(f.activeScene) + " active";
    if (f.level > 0) line += ", " + std::to_string(f.segments) + " segment(s)";
    line += "]";
  }
  return line;
}

GameSession::GameSession(const Options& options) : options_(options) {
  // The game's "data error" lines are counted (a broken table or template fails the run);
  // every line still reaches the usual sink.
  previousSink_ = engine::Log::SetSink({});
  engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
    if (line == "data error") ++dataErrors_;
    if (previousSink_) previousSink_(level, line);
  });

  const std::string saveDir = options.saveDir.value_or(engine::DefaultSaveDirectory());
  progress_ = OpenProgress(saveDir);
  if (progress_.persistent) writableDirectory_ = saveDir;

  DesktopHost::Options hostOptions;
  hostOptions.saveDirectory = writableDirectory_;  // no analytics file beside an unusable save
  host_ = std::make_unique<DesktopHost>(hostOptions);
  if (!progress_.problem.empty()) {
    std::fprintf(stderr, "outpost: progress cannot be saved: %s; this run keeps it in memory only\n",
                 progress_.problem.detail.c_str());
    host_->ShowNotice("Progress cannot be saved:\n" + progress_.problem.brief + ".\nThis run keeps it until you quit.",
                      kSaveNoticeSeconds);
  } else if (!progress_.notice.empty()) {
    std::fprintf(stderr, "outpost: %s\n", progress_.notice.c_str());
  }

  RegisterGameTypes();
  world_ = std::make_unique<engine::World>(engine::WorldConfig{options.seed, ""});
  world_->SetStore(progress_.store.get());
  LocalDataManager::SetStore(progress_.store.get());
  LocalDataManager::SetAnalyticsSink(&Platform::FlurryLogEventMap);
  // A development aid: look at any level without playing up to it.
  if (options.level) LocalDataManager::SetLocalData(LocalDataType::Level, *options.level);

  // The development build runs on the desktop editor platform with no host at all, where
  // rewarded videos are granted at once; the desktop game talks to the desktop host.
  engine::DeviceInfo& device = world_->Service<engine::DeviceInfo>();
  device.ReadSystemMemory();
  device.SetPlatform(options.dev ? engine::RuntimePlatform::DesktopEditor : engine::RuntimePlatform::Desktop);
  Platform::SetDevelopmentBuild(options.dev);
  if (!options.dev) Platform::InstallHost(host_.get());
  engine::GameObject* bridge = world_->CreateObject("Platform");
  bridge->AddComponent<Platform>();
  world_->DontDestroyOnLoad(*bridge);
  // The overlay also shows the host's own notices, so the development build has it too.
  engine::GameObject* overlay = world_->CreateObject("HostOverlay");
  overlay->AddComponent<DesktopHostOverlay>()->SetHost(host_.get());
  world_->DontDestroyOnLoad(*overlay);
  // Yes to the exit question ends the run the way a stop signal does.
  DialogQuery::quitApplication = [this] { quitRequested_ = true; };
}

GameSession::~GameSession() {
  DialogQuery::quitApplication = nullptr;
  Quit();
  world_.reset();
  LocalDataManager::SetStore(nullptr);
  LocalDataManager::SetAnalyticsSink(nullptr);
  Platform::Reset();
  engine::Log::SetSink(std::move(previousSink_));
}

void GameSession::FocusChanged(bool focused) {
  if (Platform::_instance) Platform::_instance->OnApplicationFocus(focused);
}

void GameSession::Quit() {
  if (quit_) return;
  quit_ = true;
  if (Platform::_instance) Platform::_instance->OnApplicationQuit();
}

bool GameSession::ShouldStop() const { return quitRequested_ || StopRequested(); }

int GameSession::RunHeadless(const std::function<void()>& eachFrame) {
  engine::SceneManager& scenes = world_->Service<engine::SceneManager>();
  // Nothing is drawn: the UI's draw list would be built every frame for nobody.
  world_->Service<engine::ui::UiService>().SetDrawsEachFrame(false);
  if (!scenes.LoadScene(0)) return 1;
  const int frames = options_.frames >= 0 ? options_.frames : kDefaultHeadlessFrames;
  if (options_.verbose) std::printf("outpost: playing %d frames headless\n", frames);
  std::fflush(stdout);
  int ran = 0;
  while (ran < frames && !ShouldStop()) {
    if (eachFrame) eachFrame();
    world_->Step(kFixedFrame);
    ++ran;
  }
  const GameManager* gm = GameManager::Instance;
  HeadlessFacts facts;
  facts.frames = ran;
  facts.seconds = static_cast<float>(ran) * kFixedFrame;
  facts.activeScene = scenes.activeSceneIndex();
  facts.stopped = ran < frames;
  facts.quit = quitRequested_;
  if (gm && gm->data) {
    facts.level = gm->level;
    facts.waves = static_cast<int>(gm->data->wave.size());
    facts.segments = gm->sceneNum;
    facts.started = gm->isGameStart;
    facts.wave = gm->modeManager ? gm->modeManager->waveNum : 0;
  }
  Quit();
  std::printf("%s\n", HeadlessSummary(facts, options_.verbose).c_str());
  if (dataErrors_ > 0) {
    std::fprintf(stderr, "outpost: %d data error(s) while setting up\n", dataErrors_);
    return 1;
  }
  if (!facts.stopped && ran >= kHandOverFrames && (facts.activeScene != 1 || facts.level == 0)) {
    std::fprintf(stderr, "outpost: the game scene was not set up after %d frames\n", ran);
    return 1;
  }
  return 0;
}

}  // namespace app
