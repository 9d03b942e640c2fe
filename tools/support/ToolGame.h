// The game as the picture-taking tools run it: progress kept in memory (a player's save is
// never touched) with the level asked for as the one to play, a development host (videos are
// granted at once), and the desktop runner that loads the first scene, runs and writes the
// picture. Callers may set more saved values before running.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "app/GameTypes.h"
#include "engine/core/World.h"
#include "engine/input/DeviceInfo.h"
#include "engine/platform/desktop/DesktopRunner.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "host/Platform.h"
#include "progress/LocalDataManager.h"

namespace outpost_tools {

class ToolGame {
 public:
  explicit ToolGame(int level) : store_(engine::MakeMemoryStore()) {
    app::RegisterGameTypes();
    world_ = std::make_unique<engine::World>(engine::WorldConfig{1, ""});
    world_->SetStore(store_.get());
    LocalDataManager::SetStore(store_.get());
    LocalDataManager::SetLocalData(LocalDataType::Level, level);
    world_->Service<engine::DeviceInfo>().SetPlatform(engine::RuntimePlatform::DesktopEditor);
    Platform::SetDevelopmentBuild(true);
    engine::GameObject* bridge = world_->CreateObject("Platform");
    bridge->AddComponent<Platform>();
    world_->DontDestroyOnLoad(*bridge);
  }
  ~ToolGame() {
    Platform::Reset();
    LocalDataManager::SetStore(nullptr);
  }
  ToolGame(const ToolGame&) = delete;
  ToolGame& operator=(const ToolGame&) = delete;

  engine::World& world() { return *world_; }

  // Runner options that load the first scene and write `out` after `frames` frames.
  engine::platform::DesktopOptions Options(int frames, const std::string& out) {
    engine::platform::DesktopOptions desktop;
    desktop.frames = frames;
    desktop.screenshotPath = out;
    engine::SceneManager& scenes = world_->Service<engine::SceneManager>();
    desktop.onStart = [&scenes] { return scenes.LoadScene(0); };
    return desktop;
  }
  int Run(const engine::platform::DesktopOptions& desktop, std::function<void()> perFrame) {
    return engine::platform::RunDesktop(*world_, desktop, std::move(perFrame));
  }

 private:
  std::unique_ptr<engine::KeyValueStore> store_;
  std::unique_ptr<engine::World> world_;
};

}  // namespace outpost_tools
