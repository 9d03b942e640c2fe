// The Rigidbody side of the service: velocities, forces and sleep on live Bullet bodies.

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsImpl.h"

namespace engine {
namespace {

// Slots are reused after a body is removed, so an index in range is not enough: the record must
// still point at this very body. Otherwise the result is null, which every caller treats as
// nothing to do.
btRigidBody* LiveBody(Physics::Impl& im, const Rigidbody& b, int slot) {
  if (slot < 0 || slot >= static_cast<int>(im.bodies.size()) || im.bodies[slot].body != &b) return nullptr;
  return im.bodies[slot].rb.get();
}

}  // namespace

// When it returns false, linear and angular keep whatever the caller put in them.
bool Physics::BodyVelocity(const Rigidbody& b, Vector3& linear, Vector3& angular) const {
  const btRigidBody* rb = LiveBody(*impl_, b, b.slot_);
  if (!rb) return false;
  linear = FromBt(rb->getLinearVelocity());
  angular = FromBt(rb->getAngularVelocity());
  return true;
}

// A null pointer leaves that velocity as it is, so either can be set alone.
void Physics::SetBodyVelocity(Rigidbody& b, const Vector3* linear, const Vector3* angular) {
  btRigidBody* rb = LiveBody(*impl_, b, b.slot_);
  if (!rb) return;
  impl_->bodies[b.slot_].stillSaved = false;  // Bullet's next save of a kinematic body replaces it
  if (linear) rb->setLinearVelocity(ToBt(*linear));
  if (angular) rb->setAngularVelocity(ToBt(*angular));
  // Setting zero does not wake a sleeping body.
  if (!b.isKinematic() && ((linear && *linear != Vector3(0)) || (angular && *angular != Vector3(0))))
    rb->activate(true);
}

void Physics::ApplyForce(Rigidbody& b, const Vector3& force, ForceMode mode) {
  btRigidBody* rb = LiveBody(*impl_, b, b.slot_);
  if (!rb || b.isKinematic()) return;
  // Bullet keeps the inverse mass, which is 0 for a body of infinite mass; the mass then becomes 0
  // here and the mass-scaled modes push nothing.
  const btScalar mass = rb->getInvMass() > 0 ? 1 / rb->getInvMass() : 0;
  switch (mode) {
    case ForceMode::Force:
      rb->applyCentralForce(ToBt(force));
      break;
    case ForceMode::Acceleration:
      // Bullet divides by the mass again when it integrates: an acceleration of 3 on mass 4 is a
      // force of 12, which gives 3 back.
      rb->applyCentralForce(ToBt(force) * mass);
      break;
    case ForceMode::Impulse:
      rb->applyCentralImpulse(ToBt(force));
      break;
    case ForceMode::VelocityChange:
      rb->setLinearVelocity(rb->getLinearVelocity() + ToBt(force));
      break;
  }
  rb->activate(true);
}

// The push acts at the point of the body's bounds nearest the centre, so pieces also spin.
void Physics::ApplyExplosion(Rigidbody& b, float force, const Vector3& position, float radius, float upwardsModifier,
                             ForceMode mode) {
  btRigidBody* rb = LiveBody(*impl_, b, b.slot_);
  if (!rb || b.isKinematic()) return;
  // Lowering the centre tilts the push upwards, and the radius is measured from there too: with a
  // modifier of 1, a body 3 away sideways counts as about 3.16 away.
  const Vector3 centre = position - Vector3(0, upwardsModifier, 0);
  const Vector3 com = FromBt(rb->getCenterOfMassPosition());
  const Vector3 away = com - centre;
  const float distance = glm::length(away);
  if (radius > 0 && distance > radius) return;
  // Linear: at distance 4 of radius 10 the push keeps 0.6 of its force. A radius of 0 or less
  // means no limit and no falloff.
  const float falloff = radius > 0 ? 1 - distance / radius : 1;
  // A body right on the centre has no direction to normalise, so it goes straight up.
  const Vector3 dir = distance > 1e-6f ? away / distance : math::kUp;
  const btVector3 push = ToBt(dir * (force * falloff));
  btVector3 lo, hi;
  rb->getAabb(lo, hi);
  // Bullet takes the point relative to the centre of mass, hence the subtraction. A centre inside
  // the bounds is its own nearest point.
  const btVector3 at =
      btVector3(std::clamp<btScalar>(centre.x, lo.x(), hi.x()), std::clamp<btScalar>(centre.y, lo.y(), hi.y()),
                std::clamp<btScalar>(centre.z, lo.z(), hi.z())) -
      rb->getCenterOfMassPosition();
  const btScalar mass = rb->getInvMass() > 0 ? 1 / rb->getInvMass() : 0;
  switch (mode) {
    case ForceMode::Force:
      rb->applyForce(push, at);
      break;
    case ForceMode::Acceleration:
      rb->applyForce(push * mass, at);
      break;
    case ForceMode::Impulse:
      rb->applyImpulse(push, at);
      break;
    case ForceMode::VelocityChange:
      // An impulse rather than a direct velocity change, so that the offset adds spin; the mass
      // cancels out of the linear part.
      rb->applyImpulse(push * mass, at);
      break;
  }
  rb->activate(true);
}

bool Physics::BodySleeping(const Rigidbody& b) const {
  const btRigidBody* rb = LiveBody(*impl_, b, b.slot_);
  return rb && !b.isKinematic() && rb->getActivationState() == ISLAND_SLEEPING;
}

void Physics::WakeBody(Rigidbody& b) {
  if (btRigidBody* rb = LiveBody(*impl_, b, b.slot_); rb && !b.isKinematic()) rb->activate(true);
}

}  // namespace engine
