#include "weapons/ProjectileCacheEx.h"

#include "engine/core/GameObject.h"
#include "weapons/Projectile.h"

namespace {
// Where a projectile waits between being handed out and its init: never inside a level.
constexpr engine::Vector3 kFarAway{0, 0, 10000};
}  // namespace

ProjectileCacheEx::ProjectileCacheEx(std::string inName, E_ProjectileType inProjectileType, int inInitialCacheSize)
    : m_ProjectileType(inProjectileType), cache_(std::move(inName), inInitialCacheSize, ResourceCache::kProjectile) {}

Projectile* ProjectileCacheEx::Get() {
  engine::GameObject* obj = cache_.Get();
  if (!obj) return nullptr;
  auto* projectile = obj->GetComponent<Projectile>();
  if (!projectile) {
    // A template without the component cannot fly; keep the object free for a later fix.
    cache_.Return(obj);
    return nullptr;
  }
  obj->transform().SetPosition(kFarAway);
  obj->SetActive(true);
  projectile->SetProjectileType(m_ProjectileType);
  return projectile;
}

void ProjectileCacheEx::Return(Projectile* projectile) {
  if (!projectile) {
    cache_.Return(nullptr);
    return;
  }
  engine::GameObject& obj = projectile->gameObject();
  // A second return must not hide an object someone else has taken out in the meantime.
  for (engine::GameObject* free : cache_.freeObjects())
    if (free == &obj) {
      cache_.Return(&obj);  // refused with its warning
      return;
    }
  obj.SetActive(false);
  cache_.Return(&obj);
}
