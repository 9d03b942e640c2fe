/*
 * Converts between local and world poses by recursion up the parent chain, and edits the tree of
 * children that chain depends on. Only local values are authoritative: world setters turn their
 * argument into a local value and take a new change stamp. World position and rotation are cached
 * against that stamp, while scale and matrices are composed anew on each call. SetParent ties both
 * halves together and then tells the World, which keeps its root list and active flags in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Vector3 Transform::position() const {
  if (!parent_) return localPosition_;
  // A root needs no cache, since its local position is the world one. Below a root, a value
  // composed at clock 12 is reused until this transform or an ancestor carries a stamp above 12;
  // changes elsewhere in the scene raise the clock but not those stamps.
  if (positionAt_ == 0 || ChangedSince(positionAt_)) {
    position_ = parent_->TransformPoint(localPosition_);
    positionAt_ = stampClock_;
  }
  return position_;
}

void Transform::SetPosition(const Vector3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Touch();
}

Quaternion Transform::rotation() const {
  if (!parent_) return localRotation_;
  if (rotationAt_ == 0 || ChangedSince(rotationAt_)) {
    rotation_ = glm::normalize(parent_->rotation() * localRotation_);
    rotationAt_ = stampClock_;
  }
  return rotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  Touch();
}

Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

Matrix4 Transform::localToWorldMatrix() const {
  Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                  glm::scale(Matrix4(1.0f), localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::TransformPoint(const Vector3& p) const {
  Vector3 v = localPosition_ + localRotation_ * (localScale_ * p);
  return parent_ ? parent_->TransformPoint(v) : v;
}

namespace {
// An axis scaled to 0 has lost its coordinate, so the inverse answers 0 there instead of infinity
// or NaN.
Vector3 SafeDivide(const Vector3& v, const Vector3& s) {
  auto d = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {d(v.x, s.x), d(v.y, s.y), d(v.z, s.z)};
}
}  // namespace

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  // Undoes TransformPoint in the opposite order: the ancestors first, from the root down, then
  // this translation, rotation and scale.
  const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
  return SafeDivide(glm::inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

Vector3 Transform::TransformVector(const Vector3& v) const {
  Vector3 r = localRotation_ * (localScale_ * v);
  return parent_ ? parent_->TransformVector(r) : r;
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  const Vector3 inParent = parent_ ? parent_->InverseTransformVector(v) : v;
  return SafeDivide(glm::inverse(localRotation_) * inParent, localScale_);
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
  SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
  const Quaternion r = math::Euler(eulerDegrees);
  if (worldSpace)
    SetRotation(r * rotation());
  else
    SetLocalRotation(localRotation_ * r);
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  const Quaternion r = math::AngleAxis(degrees, axis);
  SetPosition(point + r * (position() - point));
  SetRotation(r * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  const Vector3 d = target - position();
  if (glm::length(d) < math::kEpsilon) return;
  SetRotation(math::LookRotation(d, worldUp));
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  for (Transform* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // The world pose must be read before the link changes, because afterwards the same getters would
  // go through the new parent.
  const Vector3 pos = position();
  const Quaternion rot = rotation();
  const Vector3 scale = lossyScale();
  if (parent_) parent_->RemoveChild(this);
  parent_ = parent;
  Touch();
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1);
    localScale_ = SafeDivide(scale, ps);
    Touch();
  }
  owner_->world().OnParentChanged(*owner_);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[index];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& v = parent_->children_;
  v.erase(std::find(v.begin(), v.end(), this));
  // The index counts places among the siblings left after the erase. With three children
  // SetAsLastSibling passes 3, which is clamped to 2, the end of the remaining two.
  index = std::clamp(index, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->childCount());
}

// An empty path gives this transform. For "Body/Head" the first pass matches Body among the
// children and drops five characters, the second matches Head and stops. Inactive objects match
// too, and the first match in sibling order is not backtracked from.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->gameObject().name() == part && !c->gameObject().isDestroyed()) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

// SetParent takes the child out of this list, which is what ends the loop.
void Transform::DetachChildren() {
  while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

void Transform::RemoveChild(Transform* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

}  // namespace engine
