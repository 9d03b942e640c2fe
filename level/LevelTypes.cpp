/*
 * Ties the type names found in templates and scene files to the level-play component classes. It
 * has to run before such data is loaded, and each string must match the name used there, whatever
 * the class is called.
 */
#include "level/LevelTypes.h"

#include "engine/resources/ComponentRegistry.h"
#include "level/BgManager.h"
#include "level/EnemyData.h"
#include "level/FakeManager.h"
#include "level/GameManager.h"
#include "level/LoadingScene.h"
#include "level/ModeStateManager.h"
#include "level/SpawnManager.h"
#include "level/StatusManager.h"
#include "level/SupplyManager.h"
#include "level/TutorManager.h"

void RegisterLevelTypes() {
  using engine::ComponentRegistry;
  // The second argument reads the component's fields from the data; types registered by name alone
  // pass no reader.
  ComponentRegistry::Register<GameManager>("GameManager", &GameManager::ReadFields);
  ComponentRegistry::Register<SpawnManager>("SpawnManager");
  ComponentRegistry::Register<ModeStateManager>("ModeStateManager");
  ComponentRegistry::Register<StatusManager>("StatusManager");
  ComponentRegistry::Register<SupplyManager>("SupplyManager");
  ComponentRegistry::Register<BgManager>("BgManager", &BgManager::ReadFields);
  ComponentRegistry::Register<TutorManager>("TutorManager");
  ComponentRegistry::Register<FakeManager>("FakeManager");
  ComponentRegistry::Register<LoadingScene>("LoadingScene", &LoadingScene::ReadFields);
  ComponentRegistry::Register<EnemyData>("EnemyData", &EnemyData::ReadFields);
}
