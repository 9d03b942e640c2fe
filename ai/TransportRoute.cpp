/*
 * Stateless helpers that read the vehicle's spawn record and the level singletons at each call. A
 * missing GameManager is tolerated throughout: the helpers then report failure, return 0 or do
 * nothing.
 */
#include "ai/TransportRoute.h"

#include <string>

#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "level/EnemyData.h"
#include "level/GameManager.h"
#include "level/ModeStateManager.h"

namespace transport {

void CollectRecords(const Enemy& vehicle, std::vector<EnemyData*>& out) {
  // Cleared first, so a vehicle without a record leaves an empty list and not the previous
  // vehicle's.
  out.clear();
  if (vehicle.enemyData) vehicle.enemyData->gameObject().GetComponentsInChildren(out, true);
}

bool RoutePoint(const Enemy& vehicle, int index, int wave, engine::Vector3& out) {
  const EnemyData* data = vehicle.enemyData;
  // An absent record, an index out of range and an empty slot all become null, so one test below
  // covers them.
  const engine::Transform* point =
      data && index >= 0 && index < static_cast<int>(data->pointArry.size()) ? data->pointArry[index] : nullptr;
  const GameManager* gm = GameManager::Instance;
  if (!point || !gm) {
    engine::Log::Error("data error: monster " + std::to_string(data ? data->id : 0) + " has no route point " +
                       std::to_string(index));
    // `out` is left untouched here, so callers must check the result before using it.
    return false;
  }
  out = gm->GetScenePoint(point->gameObject(), wave);
  return true;
}

int CurrentWave() {
  const GameManager* gm = GameManager::Instance;
  return gm && gm->modeManager ? gm->modeManager->waveNum : 0;
}

void DropPassenger(EnemyData* passenger, const engine::Vector3& pos, const engine::Quaternion& rot,
                   const engine::Vector3& aimPoint) {
  GameManager* gm = GameManager::Instance;
  if (!gm || !gm->enemyManager || !passenger) return;
  EnemyManager& manager = *gm->enemyManager;
  // The list's growth is the sign of success: 4 enemies before and 5 after raises the kill target
  // by one, 4 and 4 leaves it alone.
  const size_t before = manager.enemyList.size();
  manager.EnemySpwan(passenger, pos, rot, aimPoint, true);
  // Only a passenger who really appeared can be killed: counting one the pool could not
  // give would leave the wave waiting for ever.
  if (manager.enemyList.size() > before && gm->modeManager) gm->modeManager->killMaxNum += 1;
}

void SetCarGen(bool on) {
  if (GameManager::Instance) GameManager::Instance->isCarGen = on;
}

}  // namespace transport
