#pragma once
// Template names of the navigation components:
//   "NavMeshAgent":  radius, height, speed, angularSpeed, stoppingDistance, updateRotation
//   "NavMeshSource": obstacle, fromCollider, center [x, y, z], size [x, y, z]

namespace engine {

void RegisterNavTypes();

}  // namespace engine
