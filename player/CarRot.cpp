/*
 * Turns three kinds of spinner through one shared helper, once per Update; only the car's can be
 * switched off.
 */
#include "player/CarRot.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/ComponentRegistry.h"

namespace {
void Spin(engine::Component& c, const engine::Vector3& degreesPerSecond) {
  // Scaling by the frame's length keeps the speed independent of frame rate: 100 degrees per
  // second over 0.02 s turns 2 degrees.
  c.transform().Rotate(degreesPerSecond * c.world().time().deltaTime);
}
}  // namespace

void CarRot::Update() {
  if (isMove) Spin(*this, dir);
}
void FlyRot::Update() { Spin(*this, dir); }
void GunRot::Update() { Spin(*this, dir); }

void CarRot::ReadFields(CarRot& rot, engine::FieldReader& reader) {
  reader.Read("isMove", rot.isMove);
  reader.Read("dir", rot.dir);
}
void FlyRot::ReadFields(FlyRot& rot, engine::FieldReader& reader) { reader.Read("dir", rot.dir); }
void GunRot::ReadFields(GunRot& rot, engine::FieldReader& reader) { reader.Read("dir", rot.dir); }
