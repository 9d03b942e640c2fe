/*
 * Hands out and takes back instances of one template by moving pointers between a free list and an
 * in-use list. The constructor fills the free list, and Get refills it when it runs dry. Each new
 * object is parented once, at creation, by the type given to the pool.
 */
#include "player/ResourceCache.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "level/GameManager.h"
#include "util/HelpUtil.h"

ResourceCache::ResourceCache(std::string inName, int inInitialCacheSize, int type)
    : m_InitialCacheSize(inInitialCacheSize), m_ResourceName(std::move(inName)), m_type(type) {
  if (inInitialCacheSize > 0) CreateResources(inInitialCacheSize);
}

void ResourceCache::CreateResources(int inNumberOfItems) {
  // Kept after the first successful load; after a failed one the next call tries again.
  if (!template_) template_ = engine::World::Current().Service<engine::Resources>().LoadTemplate(m_ResourceName);
  if (!template_) {
    engine::Log::Warning("Can't initialize ResourceCache for resource : " + m_ResourceName);
    return;
  }
  for (int i = 0; i < inNumberOfItems; ++i) {
    engine::GameObject* obj = engine::Instantiate(*template_);
    if (!obj) return;
    obj->SetActive(false);
    // The number is the free list's current size. Refills start from an empty list, so with
    // batches of 2 each batch is numbered 0 and 1.
    obj->SetName(obj->name() + std::to_string(m_FreeObjects.size()));
    Place(*obj);
    m_FreeObjects.push_back(obj);
  }
  // Handing out and taking back never grows a list: a warm pool allocates nothing.
  _ItemInScene.reserve(m_FreeObjects.size() + _ItemInScene.size());
}

void ResourceCache::Place(engine::GameObject& obj) const {
  engine::Transform* parent = nullptr;
  GameManager* gm = GameManager::Instance;
  CacheRoots* ui = obj.world().GetService<CacheRoots>();
  switch (m_type) {
    case kProjectile:
      parent = gm ? gm->projectileRoot : nullptr;
      break;
    case kEnemy:
      parent = gm ? gm->enemyRoot : nullptr;
      break;
    case kUi3D:
      parent = ui ? ui->UI3DRoot : nullptr;
      break;
    case kDamage:
      parent = ui ? ui->damageRoot : nullptr;
      break;
    default:
      break;
  }
  // Without a matching root, or with a type outside the enum, the object stays where Instantiate
  // put it.
  if (parent) obj.transform().SetParent(parent, true);
  if (m_type == kEnemy) HelpUtil::ChangeShader(&obj);
  // Parenting into the UI keeps the world scale; the arrows want their own.
  if (m_type == kDamage) obj.transform().SetLocalScale({1, 1, 1});
}

engine::GameObject* ResourceCache::Get() {
  // A pool built with size 0 makes nothing up front and then grows by one object at a time.
  if (m_FreeObjects.empty()) CreateResources(std::max(1, m_InitialCacheSize));
  if (m_FreeObjects.empty()) return nullptr;
  // Taken from the front and returned to the back, so the object that has been free longest goes
  // out first.
  engine::GameObject* obj = m_FreeObjects.front();
  m_FreeObjects.erase(m_FreeObjects.begin());
  _ItemInScene.push_back(obj);
  return obj;
}

void ResourceCache::Return(engine::GameObject* inObject) {
  if (!inObject) {
    engine::Log::Warning("You are trying return null object");
    return;
  }
  // A second entry in the free list would let Get give one object to two callers.
  if (std::find(m_FreeObjects.begin(), m_FreeObjects.end(), inObject) != m_FreeObjects.end()) {
    engine::Log::Warning("Object [" + inObject->name() + "] is already in Free list");
    return;
  }
  m_FreeObjects.push_back(inObject);
  if (auto it = std::find(_ItemInScene.begin(), _ItemInScene.end(), inObject); it != _ItemInScene.end())
    _ItemInScene.erase(it);
}

// The loop ends because Return takes the object off _ItemInScene each time, which relies on no
// object being on both lists.
void ResourceCache::ReturnAll() {
  while (!_ItemInScene.empty()) Return(_ItemInScene.back());
}
