/*
 * Moves the shot along a path computed at init with a fixed speed; the bullet row does not affect
 * the pace, though its id still decides the damage.
 */
#include "weapons/ProjectileEnemyBossMan.h"

#include "engine/core/GameObject.h"
#include "util/ObjectLayer.h"

void ProjectileEnemyBossMan::ProjectileInit(const engine::Vector3& pos, const engine::Vector3& target, int bulletId) {
  initPos = pos;
  transform().SetPosition(pos);
  BulletId = bulletId;
  Timer = 0;
  Speed = kSpeed;
  TrajectoryManager::CalculateTrajectoryBoss(positions, pos, target, kSpeed, false);
  len = TrajectoryManager::CalculateTotalTime(pos, target, kSpeed);
}

void ProjectileEnemyBossMan::ProjectileUpdate() {
  const float dt = StepTime();
  Timer += dt;
  engine::Transform& t = transform();
  const engine::Vector3 p = TrajectoryManager::CalculateTrajectoryPosition(positions, len, Timer);
  if (p != t.position()) t.LookAt(p);
  t.SetPosition(p);
  // The cast follows the move, so it looks ahead from the new position, 0.6 units at a 0.02 s
  // step, along the facing just set.
  const int count = CastStep(p, t.forward(), kSpeed * dt, array);
  for (int i = 0; i < count; ++i) {
    engine::GameObject* obj = array[i].gameObject();
    if (!obj || obj->layer() != ObjectLayer::Player) continue;
    hit = array[i];
    SendHit(*obj);
  }
}
