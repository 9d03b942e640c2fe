/*
 * Sends each request for a ragdoll to the pool of its base monster. Init builds the pools from the
 * monster table and has to run before Get can find one. Get and Return both look up through
 * CacheOf, so one id leads to the same pool in both directions.
 */
#include "player/RagdollManager.h"

#include "engine/core/GameObject.h"
#include "player/RagdollController.h"
#include "tables/CsvUtils.h"

using _Scripts::CsvDataUtil::CsvUtils;

void RagdollManager::Init() {
  for (int id : CsvUtils::GetMonsterKey()) {
    const auto* monster = CsvUtils::GetMonster(id);
    // A row without a pool of its own can still be served if GetMonsterInitId maps its id to one
    // that has.
    if (!monster || monster->AIType != 2 || monster->min != 1) continue;
    ragdollCache[id] =
        std::make_unique<ResourceCacheRagdoll>(id, "EnemyRagdoll/" + monster->resources, kInitialCacheSize);
  }
}

ResourceCacheRagdoll* RagdollManager::CacheOf(int id) const {
  auto it = ragdollCache.find(CsvUtils::GetMonsterInitId(id));
  return it == ragdollCache.end() ? nullptr : it->second.get();
}

engine::GameObject* RagdollManager::Get(int id) {
  ResourceCacheRagdoll* cache = CacheOf(id);
  engine::GameObject* obj = cache ? cache->Get() : nullptr;
  if (!obj) return nullptr;
  if (auto* controller = obj->GetComponent<RagdollController>()) controller->Show();
  return obj;
}

void RagdollManager::Return(int id, engine::GameObject* obj) {
  if (ResourceCacheRagdoll* cache = CacheOf(id)) cache->Return(obj);
}
