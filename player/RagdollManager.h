#pragma once
// The ragdoll dummies of the enemies that fall as physical bodies (the new-AI snipers and
// rocket men): one cache per base monster id, shared by its level variants.

#include <map>
#include <memory>

#include "engine/core/Component.h"
#include "player/ResourceCacheRagdoll.h"

namespace engine {
class GameObject;
}

class RagdollManager : public engine::Component {
 public:
  static constexpr int kInitialCacheSize = 2;

  const char* TypeName() const override { return "RagdollManager"; }

  // One cache ("EnemyRagdoll/" + template) for each new-AI monster that starts a level range.
  void Init();
  // A shown dummy for a monster (its level variants share the base row's cache); null when
  // the monster has no cache.
  engine::GameObject* Get(int id);
  void Return(int id, engine::GameObject* obj);

  std::map<int, std::unique_ptr<ResourceCacheRagdoll>> ragdollCache;

 private:
  ResourceCacheRagdoll* CacheOf(int id) const;
};
