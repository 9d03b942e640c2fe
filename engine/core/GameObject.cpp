/*
 * Works out whether an object is effectively active from its own flag, its parent's state and
 * pending destruction, and tells the world of changes down the subtree. Attached components get
 * their owner, serial and order here, and are activated at once only on an active, non-template
 * object.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return World::Current().CreateObject(std::move(name), parent);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (isTemplate_) return;
  const Transform* p = transform_.parent();
  RefreshActiveInHierarchy(p ? p->gameObject().activeInHierarchy_ : true);
}

// Walks the subtree in pre-order so parents are enabled before their children; indexes are
// re-read each step because callbacks may add children or components.
void GameObject::RefreshActiveInHierarchy(bool parentActive) {
  // A pending destroy forces false, so SetActive(true) cannot revive the object.
  const bool now = parentActive && activeSelf_ && !pendingDestroy_;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    world_->OnObjectActivityChanged(*this, now);
  }
  // Passes the member rather than now, because a callback from the world may have changed it
  // meanwhile.
  for (size_t i = 0; i < transform_.children_.size(); ++i)
    transform_.children_[i]->gameObject().RefreshActiveInHierarchy(activeInHierarchy_);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, std::uint8_t phases) {
  Component* c = component.get();
  c->gameObject_ = this;
  c->serial_ = world_->nextSerial_++;
  c->order_ = c->ExecutionOrder();
  c->phases_ = phases;
  components_.push_back(std::move(component));
  if (isTemplate_) return;
  if (activeInHierarchy_) world_->ActivateComponent(c);
}

}  // namespace engine
