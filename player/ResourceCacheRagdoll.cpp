/*
 * Pools the ragdoll dummies of one monster id on a free list and an in-use list. CreateResources
 * gives each new dummy a controller carrying the pool's id, which that controller later uses to
 * come back through the ragdoll manager. Get and Return move a dummy between the lists. After
 * Clear or Reset the next Get loads the template again and builds a new batch.
 */
#include "player/ResourceCacheRagdoll.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "level/GameManager.h"
#include "player/RagdollController.h"

ResourceCacheRagdoll::ResourceCacheRagdoll(int id, std::string inName, int inInitialCacheSize)
    : m_InitialCacheSize(inInitialCacheSize), m_ResourceName(std::move(inName)), m_id(id) {
  if (inInitialCacheSize > 0) CreateResources(inInitialCacheSize);
}

void ResourceCacheRagdoll::CreateResources(int inNumberOfItems) {
  if (!template_) template_ = engine::World::Current().Service<engine::Resources>().LoadTemplate(m_ResourceName);
  if (!template_) {
    engine::Log::Warning("Can't initialize ResourceCache for resource : " + m_ResourceName);
    return;
  }
  engine::Transform* root = GameManager::Instance ? GameManager::Instance->enemyRoot : nullptr;
  for (int i = 0; i < inNumberOfItems; ++i) {
    engine::GameObject* obj = engine::Instantiate(*template_);
    if (!obj) return;
    obj->SetActive(false);
    obj->SetName(obj->name() + std::to_string(_Cache.size()));
    // A controller already on the template is reused, so its dummies do not end up with two.
    RagdollController* controller = obj->GetComponent<RagdollController>();
    if (!controller) controller = obj->AddComponent<RagdollController>();
    controller->Id = m_id;
    if (root) obj->transform().SetParent(root, true);
    controller->Capture();  // the resting pose, as built
    _Cache.push_back(obj);
    // Counts across refills. With 2 dummies both in use, a refill of 2 brings this to 4 while
    // _Cache holds 2, so the reserves below still leave room for 4.
    ++made_;
  }
  // Room for every dummy on either list, so handing out and taking back allocate nothing.
  _Cache.reserve(made_);
  _ItemInScene.reserve(made_);
}

engine::GameObject* ResourceCacheRagdoll::Get() {
  if (_Cache.empty()) CreateResources(std::max(1, m_InitialCacheSize));
  if (_Cache.empty()) return nullptr;
  engine::GameObject* obj = _Cache.front();
  _Cache.erase(_Cache.begin());
  _ItemInScene.push_back(obj);
  return obj;
}

void ResourceCacheRagdoll::Return(engine::GameObject* inObject) {
  auto it = std::find(_ItemInScene.begin(), _ItemInScene.end(), inObject);
  // A dummy that is already back is no longer found here, so it cannot enter _Cache twice.
  if (!inObject || it == _ItemInScene.end()) return;
  _ItemInScene.erase(it);
  _Cache.push_back(inObject);
}

void ResourceCacheRagdoll::ReturnAll() {
  while (!_ItemInScene.empty()) Return(_ItemInScene.back());
}

void ResourceCacheRagdoll::Clear() {
  _Cache.clear();
  _ItemInScene.clear();
  template_ = nullptr;
  made_ = 0;
}

void ResourceCacheRagdoll::Reset() {
  // Destruction comes before Clear, which drops the pointers needed for it.
  for (engine::GameObject* obj : _ItemInScene) engine::Destroy(obj);
  for (engine::GameObject* obj : _Cache) engine::Destroy(obj);
  Clear();
}
