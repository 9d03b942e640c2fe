#include "weapons/ProjectileEnemy.h"

#include "engine/core/GameObject.h"
#include "util/ObjectLayer.h"

void ProjectileEnemy::ProjectileUpdate() {
  const float dt = StepTime();
  Timer += dt;
  engine::Transform& t = transform();
  const engine::Vector3 from = t.position();
  const engine::Vector3 forward = t.forward();
  const float length = Speed * dt;
  const int count = CastStep(from, forward, length, array);
  for (int i = 0; i < count; ++i) {
    engine::GameObject* obj = array[i].gameObject();
    if (!obj || obj->layer() != ObjectLayer::Player) continue;
    hit = array[i];
    SendHit(*obj);
    Timer = 1000;
    // One bullet, one hit: a second box of the player on the same ray is not hurt again.
    break;
  }
  t.SetPosition(from + forward * length);
}
