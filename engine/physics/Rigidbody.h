#pragma once
// A body moved by the physics step. Its shape is made of the non-trigger colliders on its
// object and on descendants that have no body of their own. A dynamic body falls under
// gravity, is pushed by forces and contacts and writes its pose back to the transform after
// every physics step; a kinematic body follows its transform and pushes dynamic ones.
// Moving the transform of a dynamic body by hand teleports it (velocity kept).
//
// Values set while the object is inactive are kept and applied when it becomes active;
// forces on an inactive or kinematic body are ignored.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Physics;

enum class ForceMode {
  Force,           // newtons, applied over the next step (Δv = F·dt/m)
  Acceleration,    // metres per second², over the next step, mass ignored
  Impulse,         // newton-seconds, at once (Δv = J/m)
  VelocityChange,  // metres per second, at once, mass ignored
};

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;
  const char* TypeName() const override { return "Rigidbody"; }

  float mass() const { return mass_; }
  void SetMass(float mass);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  // Linear and angular damping per second (0 and 0.05 by default).
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);

  // World velocity of the centre of mass, metres per second; angular velocity in radians
  // per second about world axes.
  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& w);

  // The pose of the body's object.
  Vector3 position() const;
  Quaternion rotation() const;
  // Moves the body to a pose at the start of the next physics step (a kinematic body pushes
  // what is in the way; a dynamic one is placed there).
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  // A push away from `position`: `force` at the centre, falling off linearly to nothing at
  // `radius`; radius 0 gives the full force at any distance. `upwardsModifier` lowers the
  // centre by that many metres, which throws bodies upwards.
  void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Physics;
  float mass_ = 1;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  Vector3 velocity_{0, 0, 0};  // kept while the body is not in the world
  Vector3 angularVelocity_{0, 0, 0};
  bool hasMovePosition_ = false;
  bool hasMoveRotation_ = false;
  Vector3 movePosition_{0, 0, 0};
  Quaternion moveRotation_{1, 0, 0, 0};
  Physics* physics_ = nullptr;  // the service this body is registered with, if any
  int slot_ = -1;
};

}  // namespace engine
