/*
 * Teaches the component registry how to fill the two collider types and the rigidbody from
 * template fields. Each reader starts from the component's current value, lets the field reader
 * replace it, and hands the result to the setter, so changes pass through the same path as at run
 * time. The fields shared by both colliders go through one helper.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {
namespace {

void ReadCollider(Collider& c, FieldReader& r) {
  Vector3 center = c.center();
  r.Read("center", center);
  c.SetCenter(center);
  bool trigger = c.isTrigger();
  r.Read("isTrigger", trigger);
  c.SetIsTrigger(trigger);
}

}  // namespace

void RegisterPhysicsTypes() {
  ComponentRegistry::Register<BoxCollider>("BoxCollider", [](BoxCollider& c, FieldReader& r) {
    ReadCollider(c, r);
    Vector3 size = c.size();
    r.Read("size", size);
    c.SetSize(size);
  });
  ComponentRegistry::Register<SphereCollider>("SphereCollider", [](SphereCollider& c, FieldReader& r) {
    ReadCollider(c, r);
    float radius = c.radius();
    r.Read("radius", radius);
    c.SetRadius(radius);
  });
  ComponentRegistry::Register<Rigidbody>("Rigidbody", [](Rigidbody& b, FieldReader& r) {
    float mass = b.mass();
    r.Read("mass", mass);
    b.SetMass(mass);
    // Starting from the current mode matters here: SetIsKinematic returns at once when the value
    // is unchanged.
    bool kinematic = b.isKinematic();
    r.Read("isKinematic", kinematic);
    b.SetIsKinematic(kinematic);
    bool gravity = b.useGravity();
    r.Read("useGravity", gravity);
    b.SetUseGravity(gravity);
    float drag = b.drag();
    r.Read("drag", drag);
    b.SetDrag(drag);
    float angularDrag = b.angularDrag();
    r.Read("angularDrag", angularDrag);
    b.SetAngularDrag(angularDrag);
  });
}

}  // namespace engine
