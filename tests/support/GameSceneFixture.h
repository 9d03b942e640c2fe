#pragma once
// The shipped game scene booted headless, shared by the suites that play it: every template
// type registered, a scripted host behind Platform, a fresh in-memory store, a seeded world.

#include <gtest/gtest.h>

#include <memory>

#include "app/GameTypes.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "host/Platform.h"
#include "host/QualityManager.h"
#include "host/ScriptedHost.h"
#include "level/GameManager.h"
#include "progress/LocalDataManager.h"

namespace game_test {

// The shipped game scene, booted the way the loading scene hands over to it: a scripted host
// behind Platform, a fresh in-memory store, and one frame so the game manager starts.
class GameSceneFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    app::RegisterGameTypes();
    Platform::Reset();
    QualityManager::Reset();
    GameManager::isFirst = true;
    Platform::SetCurrentActivity(&host);
    world.SetStore(store.get());
    LocalDataManager::SetStore(store.get());
  }
  void TearDown() override {
    LocalDataManager::SetStore(nullptr);
    QualityManager::Reset();
    Platform::Reset();
  }

  // Loads the game scene and runs its first frame; the game manager of the scene.
  GameManager& Boot() {
    EXPECT_TRUE(world.Service<engine::SceneManager>().LoadScene(1));
    world.Step(kFrame);
    EXPECT_NE(GameManager::Instance, nullptr);
    return *GameManager::Instance;
  }
  void SaveLevel(int level) { LocalDataManager::SetLocalData(LocalDataType::Level, level); }

  std::unique_ptr<engine::KeyValueStore> store = engine::MakeMemoryStore();
  ScriptedHost host;
  engine::World world{engine::WorldConfig{11, ""}};
  engine::LogCapture log;
};

}  // namespace game_test
