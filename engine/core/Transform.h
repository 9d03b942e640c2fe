#pragma once
// Position, rotation and scale of a GameObject, and its place in the hierarchy. Children
// keep their insertion order (sibling index). World values are computed from the parent
// chain on demand, so a moved parent never leaves a stale child.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // Local pose, relative to the parent.
  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Touch();
  }
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q) {
    localRotation_ = glm::normalize(q);
    Touch();
  }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Touch();
  }
  Vector3 localEulerAngles() const { return math::EulerAngles(localRotation_); }
  void SetLocalEulerAngles(const Vector3& e) {
    localRotation_ = math::Euler(e);
    Touch();
  }

  // Change stamps, so a reader can tell cheaply whether a world pose may have moved: every
  // local change or re-parenting takes a fresh value of one process-wide counter. A world
  // pose is unchanged since stamp S when neither the transform nor any ancestor has a later
  // stamp (it may still be unchanged when one has: the same value may have been written).
  std::uint64_t changeStamp() const { return changeStamp_; }
  static std::uint64_t CurrentStamp() { return stampClock_; }
  bool ChangedSince(std::uint64_t stamp) const {
    for (const Transform* t = this; t; t = t->parent_)
      if (t->changeStamp_ > stamp) return true;
    return false;
  }

  // World pose.
  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return math::EulerAngles(rotation()); }
  void SetEulerAngles(const Vector3& e) { SetRotation(math::Euler(e)); }
  Vector3 lossyScale() const;
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
  }

  Vector3 forward() const { return rotation() * math::kForward; }
  Vector3 right() const { return rotation() * math::kRight; }
  Vector3 up() const { return rotation() * math::kUp; }
  void SetForward(const Vector3& f) { SetRotation(math::LookRotation(f, math::kUp)); }

  Matrix4 localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const;

  // Point / direction / vector conversions between this local space and world space.
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
  Vector3 TransformVector(const Vector3& v) const;
  Vector3 InverseTransformVector(const Vector3& v) const;

  void Translate(const Vector3& delta, bool worldSpace = false);
  void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  // Turns forward towards target, with up as close to worldUp as possible.
  void LookAt(const Vector3& target, const Vector3& worldUp = math::kUp);
  void LookAt(const Transform& target, const Vector3& worldUp = math::kUp) { LookAt(target.position(), worldUp); }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  Transform& root();
  // Re-parents (nullptr = top level). worldPositionStays keeps the world pose; otherwise
  // the local pose is kept. Refuses to create a cycle.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // Room for n children, so parenting that many later takes no memory.
  void ReserveChildren(int n) { children_.reserve(static_cast<size_t>(n)); }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // A direct child by name; a path with '/' walks down ("Body/Head").
  Transform* Find(std::string_view nameOrPath) const;
  bool IsChildOf(const Transform& other) const;  // true for itself too
  void DetachChildren();

 private:
  friend class GameObject;
  friend class World;
  void RemoveChild(Transform* child);
  void Touch() { changeStamp_ = ++stampClock_; }

  static inline std::uint64_t stampClock_ = 0;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  std::uint64_t changeStamp_ = ++stampClock_;
  // The world position and rotation as last composed, and the stamp clock then (0: never).
  // They stand while nothing on the way to the root has changed since, so reading them
  // again gives the very same numbers without the walk.
  mutable std::uint64_t positionAt_ = 0;
  mutable std::uint64_t rotationAt_ = 0;
  mutable Vector3 position_{0, 0, 0};
  mutable Quaternion rotation_{1, 0, 0, 0};
};

}  // namespace engine
