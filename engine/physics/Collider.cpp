/*
 * Keeps a collider's registration with the physics service in step with its life and its shape. A
 * non-null physics_ means registered, and every path checks it, so enabling twice or leaving twice
 * is harmless and setters work before registration.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {

Collider::~Collider() {
  if (physics_) physics_->RemoveCollider(*this);
}

void Collider::OnEnable() {
  if (!physics_) world().Service<Physics>().AddCollider(*this);
}

void Collider::OnDisable() {
  if (physics_) physics_->RemoveCollider(*this);
}

void Collider::OnDestroy() {
  if (physics_) physics_->RemoveCollider(*this);
}

void Collider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void Collider::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  // Triggers live apart from bodies' shapes, so the collider is registered afresh.
  if (Physics* p = physics_) {
    p->RemoveCollider(*this);
    p->AddCollider(*this);
  }
}

Rigidbody* Collider::attachedRigidbody() const { return physics_ ? physics_->AttachedBody(*this) : nullptr; }

void Collider::ShapeChanged() {
  if (physics_) physics_->ColliderChanged(*this);
}

void BoxCollider::SetSize(const Vector3& size) {
  size_ = size;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

}  // namespace engine
