#pragma once
// The game's pool of objects made from one template (projectiles, enemies, health bars, HUD
// arrows). It only grows: when no object is free it makes a batch of m_InitialCacheSize
// (at least one) more. Objects handed out are the caller's to show; returned ones are the
// caller's to hide. Neither list ever shrinks during play, so a warm pool allocates nothing.

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The two UI parents of cached objects. The UI shell builds above this folder, so it hands
// them over (on the world's CacheRoots) when it creates them.
class CacheRoots : public engine::WorldService {
 public:
  engine::Transform* UI3DRoot = nullptr;    // floating health bars
  engine::Transform* damageRoot = nullptr;  // HUD arrows
};

class ResourceCache {
 public:
  // Where new objects go (m_type).
  enum Kind {
    kProjectile = 0,  // under the game manager's projectileRoot
    kEnemy = 1,       // under its enemyRoot, with the game's shader swap
    kUi3D = 2,        // under the UI shell's UI3DRoot
    kDamage = 3,      // under its damageRoot, at local scale 1
  };

  ResourceCache(std::string inName, int inInitialCacheSize, int type);
  ResourceCache(const ResourceCache&) = delete;
  ResourceCache& operator=(const ResourceCache&) = delete;

  // The first free object (making a batch when none is free), or null when the template is
  // missing.
  engine::GameObject* Get();
  // Warns and ignores a null object and one that is already free.
  void Return(engine::GameObject* inObject);
  // Returns every handed-out object, the last handed out first.
  void ReturnAll();

  const std::vector<engine::GameObject*>& freeObjects() const { return m_FreeObjects; }
  const std::vector<engine::GameObject*>& itemsInScene() const { return _ItemInScene; }
  const std::string& resourceName() const { return m_ResourceName; }

 private:
  void CreateResources(int inNumberOfItems);
  void Place(engine::GameObject& obj) const;

  std::vector<engine::GameObject*> m_FreeObjects;  // hidden, taken from the front
  std::vector<engine::GameObject*> _ItemInScene;   // handed out
  int m_InitialCacheSize;                          // made at construction and per refill
  engine::GameObject* template_ = nullptr;         // loaded on first need
  std::string m_ResourceName;
  int m_type;
};
