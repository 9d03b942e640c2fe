/*
 * Builds and clears away the world that the effects, audio and cache tests run in. SetUp first
 * makes sure the process-wide component types and tables are ready, then hands LocalDataManager an
 * in-memory store, fixes the quality tier and creates the roots and the manager object. TearDown
 * resets the static quality and store settings, which would otherwise outlive the fixture.
 */
#include "tests/fx/GameFixture.h"

#include "ai/AiTypes.h"
#include "engine/anim/Animator.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTypes.h"
#include "fx/AudioManager.h"
#include "fx/FxMananger.h"
#include "fx/FxTypes.h"
#include "level/IdRuleLookups.h"
#include "player/PlayerCacheTypes.h"
#include "player/RagdollManager.h"
#include "progress/LocalDataManager.h"
#include "tables/CsvUtils.h"
#include "tables/TableLoader.h"
#include "util/HelpUtil.h"

namespace fx_test {

using _Scripts::CsvDataUtil::CsvUtils;

void PrepareGameData() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::RegisterAudioTypes();
  engine::RegisterAnimTypes();
  engine::RegisterPhysicsTypes();
  engine::RegisterRenderTypes();
  engine::RegisterTweenTypes();
  engine::RegisterUiTypes();
  RegisterFxTypes();
  RegisterAiTypes();
  RegisterPlayerCacheTypes();
  auto tables = _Scripts::CsvDataUtil::LoadGameTables();
  // A failed load returns here, before CsvUtils or the id rules are given anything from it.
  ASSERT_TRUE(tables.ok()) << tables.error;
  CsvUtils::Load(tables.csv);
  InstallIdRuleLookups();
}

void GameFixture::SetUp() {
  PrepareGameData();
  store = engine::MakeMemoryStore();
  LocalDataManager::SetStore(store.get());
  QualityManager::hasInit = true;
  QualityManager::currentQuality = Quality::High;

  projectileRoot = world.CreateObject("projectileRoot");
  projectileRoot->transform().SetPosition({0, 0, 0});
  enemyRoot = world.CreateObject("enemyRoot");
  managerObject = world.CreateObject("GameManager");
  fx = managerObject->AddComponent<FxMananger>();
  ragdolls = managerObject->AddComponent<RagdollManager>();
  gm = managerObject->AddComponent<GameManager>();
  gm->SetEnabled(false);  // no start-up: the tests set up what they need
  gm->projectileRoot = &projectileRoot->transform();
  gm->enemyRoot = &enemyRoot->transform();
}

void GameFixture::TearDown() {
  QualityManager::Reset();
  // The store is owned by the fixture and dies with it after this call, so the static pointer has
  // to be cleared now.
  LocalDataManager::SetStore(nullptr);
}

AudioManager* GameFixture::SpawnAudioManager() {
  engine::GameObject* tmpl = engine::Resources::Load("Audio/AudioManager");
  // Callers get null when the template is not found, and also when the instance carries no
  // AudioManager.
  if (!tmpl) return nullptr;
  engine::GameObject* obj = engine::Instantiate(*tmpl);
  return obj ? obj->GetComponent<AudioManager>() : nullptr;
}

}  // namespace fx_test
