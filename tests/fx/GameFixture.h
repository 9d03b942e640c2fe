#pragma once
// A headless game world for the effects, audio and cache tests: the shipped tables and
// templates, an in-memory progress store, a fixed quality tier, and a game manager object
// (kept from starting, so it only lends its roots and fields) with its sibling managers.

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/storage/KeyValueStore.h"
#include "host/QualityManager.h"
#include "level/GameManager.h"

class FxMananger;
class RagdollManager;
class AudioManager;

namespace fx_test {

// Registers every component type the shipped templates use and loads the shipped tables
// into CsvUtils (once per process), with the id rules of HelpUtil reading them.
void PrepareGameData();

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Seconds of frames at a fixed 1/50 s.
  void Run(float seconds) { world.StepSeconds(seconds, kFrame); }
  engine::NullAudioBackend& audio() { return *world.Service<engine::Audio>().nullBackend(); }
  // The shipped audio manager object, instanced into the world.
  AudioManager* SpawnAudioManager();

  static constexpr float kFrame = 0.02f;

  engine::World world;
  std::unique_ptr<engine::KeyValueStore> store;
  engine::GameObject* managerObject = nullptr;
  engine::GameObject* projectileRoot = nullptr;
  engine::GameObject* enemyRoot = nullptr;
  GameManager* gm = nullptr;
  FxMananger* fx = nullptr;
  RagdollManager* ragdolls = nullptr;
};

}  // namespace fx_test
