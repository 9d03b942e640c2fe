/*
 * The rigidbody component keeps its own settings and forwards to the physics service while
 * physics_ is set. Enabling registers the body; disabling, destroying and destruction each take it
 * out if it is still registered. Setters store the value before announcing the change, because
 * physics reads the settings back from the component.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {

Rigidbody::~Rigidbody() {
  if (physics_) physics_->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
  // The guard keeps a body that is already registered from being added twice.
  if (!physics_) world().Service<Physics>().AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (physics_) physics_->RemoveBody(*this);
}

void Rigidbody::OnDestroy() {
  if (physics_) physics_->RemoveBody(*this);
}

void Rigidbody::SetMass(float mass) {
  mass_ = mass;
  if (physics_) physics_->BodyChanged(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  // Without this return, setting the same mode again would stop a moving body.
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  if (!physics_) return;
  // Either way the body starts the new mode at rest.
  const Vector3 zero(0);
  // The mode change goes first, so the zero velocities are applied to the body in its new mode.
  physics_->BodyChanged(*this);
  physics_->SetBodyVelocity(*this, &zero, &zero);
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  if (physics_) physics_->BodyChanged(*this);
}

void Rigidbody::SetDrag(float drag) {
  drag_ = drag;
  if (physics_) physics_->BodyChanged(*this);
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = drag;
  if (physics_) physics_->BodyChanged(*this);
}

Vector3 Rigidbody::velocity() const {
  // The stored values are the answer while the body is unregistered; otherwise BodyVelocity is
  // handed both to fill in, though only one is returned.
  Vector3 linear = velocity_, angular = angularVelocity_;
  if (physics_) physics_->BodyVelocity(*this, linear, angular);
  return linear;
}

void Rigidbody::SetVelocity(const Vector3& v) {
  if (physics_)
    physics_->SetBodyVelocity(*this, &v, nullptr);
  else
    velocity_ = v;
}

Vector3 Rigidbody::angularVelocity() const {
  Vector3 linear = velocity_, angular = angularVelocity_;
  if (physics_) physics_->BodyVelocity(*this, linear, angular);
  return angular;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  if (physics_)
    physics_->SetBodyVelocity(*this, nullptr, &w);
  else
    angularVelocity_ = w;
}

// A pending move is reported as the position already, before ApplyMoves has written it to the
// transform.
Vector3 Rigidbody::position() const { return hasMovePosition_ ? movePosition_ : transform().position(); }
Quaternion Rigidbody::rotation() const { return hasMoveRotation_ ? moveRotation_ : transform().rotation(); }

void Rigidbody::MovePosition(const Vector3& position) {
  // Only recorded here: ApplyMoves sets the transform and clears the flag, so of several calls
  // before that the last one wins.
  movePosition_ = position;
  hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  moveRotation_ = glm::normalize(rotation);
  hasMoveRotation_ = true;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  // Forces on a kinematic or unregistered body are dropped, not kept for later.
  if (physics_ && !isKinematic_) physics_->ApplyForce(*this, force, mode);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (physics_ && !isKinematic_) physics_->ApplyExplosion(*this, force, position, radius, upwardsModifier, mode);
}

bool Rigidbody::IsSleeping() const { return physics_ && physics_->BodySleeping(*this); }

void Rigidbody::WakeUp() {
  if (physics_) physics_->WakeBody(*this);
}

}  // namespace engine
