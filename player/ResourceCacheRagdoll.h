#pragma once
// The pool of one enemy kind's ragdoll dummies. Like ResourceCache, but every dummy carries a
// RagdollController that puts it back on its own, so returning a dummy that is not handed
// out is quietly ignored.

#include <cstddef>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

class ResourceCacheRagdoll {
 public:
  ResourceCacheRagdoll(int id, std::string inName, int inInitialCacheSize);
  ResourceCacheRagdoll(const ResourceCacheRagdoll&) = delete;
  ResourceCacheRagdoll& operator=(const ResourceCacheRagdoll&) = delete;

  engine::GameObject* Get();
  void Return(engine::GameObject* inObject);
  void ReturnAll();
  // Forgets every dummy and the template (the objects stay where they are).
  void Clear();
  // Destroys every dummy, handed-out ones first, then clears.
  void Reset();

  int id() const { return m_id; }
  const std::vector<engine::GameObject*>& freeObjects() const { return _Cache; }
  const std::vector<engine::GameObject*>& itemsInScene() const { return _ItemInScene; }

 private:
  void CreateResources(int inNumberOfItems);

  std::vector<engine::GameObject*> _Cache;        // free dummies, hidden
  std::vector<engine::GameObject*> _ItemInScene;  // shown dummies
  int m_InitialCacheSize;
  size_t made_ = 0;  // dummies built (free or shown)
  engine::GameObject* template_ = nullptr;
  std::string m_ResourceName;
  int m_id;  // the monster id the cache serves
};
