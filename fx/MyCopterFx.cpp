/*
 * Each frame resets the world height and keeps x and z.
 */
#include "fx/MyCopterFx.h"

#include "engine/core/GameObject.h"

void MyCopterFx::Update() {
  const engine::Vector3 p = transform().position();
  transform().SetPosition({p.x, 0, p.z});
}
