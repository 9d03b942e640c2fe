#pragma once
// Template names of the physics components:
//   "BoxCollider":    center [x, y, z], size [x, y, z], isTrigger
//   "SphereCollider": center [x, y, z], radius, isTrigger
//   "Rigidbody":      mass, isKinematic, useGravity, drag, angularDrag
// ("enabled" is read for every component by the template loader.)

namespace engine {

void RegisterPhysicsTypes();

}  // namespace engine
