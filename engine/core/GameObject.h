#pragma once
// A named node of the scene: layer, activity, a Transform and owned components.
// Objects are created and destroyed through their World; Destroy is deferred to the end
// of the frame, so pointers held during a frame stay valid until then.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class World;
struct TemplateSource;

using ObjectId = std::uint64_t;

class GameObject {
 public:
  GameObject(World& world, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  // Creates an object in the current world, optionally under a parent (local pose identity).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

  ObjectId id() const { return id_; }
  World& world() const { return *world_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // A template object (loaded from resources, never instanced) has components but no lifecycle.
  bool isTemplate() const { return isTemplate_; }
  bool isDestroyed() const { return pendingDestroy_; }

  // Constructs a T on this object. On an active object Awake and OnEnable run before this
  // returns; on an inactive one they wait for its activation.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    AttachComponent(std::move(owned), detail::PhasesOf<T>());
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = detail::ComponentCast<T>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (auto* t = detail::ComponentCast<T>(c.get()); t && !c->destroyed_) out.push_back(t);
  }
  // Depth-first over this object and its descendants, in child order. Inactive objects
  // (and their subtrees) are skipped unless includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return;
    GetComponents<T>(out);
    for (Transform* child : transform_.children()) child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
  }
  // This object first, then each ancestor.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* o = this; o; o = o->transform_.parent() ? &o->transform_.parent()->gameObject() : nullptr) {
      if (!includeInactive && !o->activeInHierarchy_ && !o->isTemplate_) continue;
      if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInParent(std::vector<T*>& out, bool includeInactive = false) const {
    for (const GameObject* o = this; o; o = o->transform_.parent() ? &o->transform_.parent()->gameObject() : nullptr) {
      if (!includeInactive && !o->activeInHierarchy_ && !o->isTemplate_) continue;
      o->GetComponents<T>(out);
    }
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Where this object's description came from, so Instantiate can copy it (null for objects
  // built in code).
  const std::shared_ptr<const TemplateSource>& source() const { return source_; }
  void SetSource(std::shared_ptr<const TemplateSource> source) { source_ = std::move(source); }

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  void AttachComponent(std::unique_ptr<Component> component, std::uint8_t phases);
  void RefreshActiveInHierarchy(bool parentActive);

  World* world_;
  ObjectId id_ = 0;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool isTemplate_ = false;
  bool pendingDestroy_ = false;
  bool dontDestroyOnLoad_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<const TemplateSource> source_;
};

}  // namespace engine
