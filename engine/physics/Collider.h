#pragma once
// Box and sphere colliders. A collider takes part in physics while it is enabled and its
// object is active: it registers with the world's Physics service in OnEnable and leaves it
// in OnDisable/OnDestroy, so disabled colliders and inactive objects are never hit by ray
// casts and raise no trigger events.
//
// A collider under a Rigidbody (on the body's object or a descendant without a body of its
// own) moves with that body; any other collider is static scenery that follows its
// transform. Sizes are in the collider's local space and scale with the transform's lossy
// scale (a sphere takes the largest axis).

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Physics;
class Rigidbody;

enum class ColliderShape { Box, Sphere };

class Collider : public Component {
 public:
  ~Collider() override;

  ColliderShape shape() const { return shape_; }
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center);
  // Triggers report overlaps (OnTriggerEnter) instead of pushing bodies; ray casts hit them.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // The body this collider moves with, while both take part in physics.
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  explicit Collider(ColliderShape shape) : shape_(shape) {}
  // Size, radius or centre changed: the physics side rebuilds the shape at its next sync.
  void ShapeChanged();

 private:
  friend class Physics;
  ColliderShape shape_;
  Vector3 center_{0, 0, 0};
  bool isTrigger_ = false;
  Physics* physics_ = nullptr;  // the service this collider is registered with, if any
  int slot_ = -1;               // its record there
};

class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(ColliderShape::Box) {}
  const char* TypeName() const override { return "BoxCollider"; }
  const Vector3& size() const { return size_; }
  void SetSize(const Vector3& size);

 private:
  Vector3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
 public:
  SphereCollider() : Collider(ColliderShape::Sphere) {}
  const char* TypeName() const override { return "SphereCollider"; }
  float radius() const { return radius_; }
  void SetRadius(float radius);

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
