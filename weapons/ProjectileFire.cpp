/*
 * Carries the shot along its arc until the flight time runs out or a hit lights it, then only
 * counts burning time. Timer stands still from that moment, so its age no longer grows.
 */
#include "weapons/ProjectileFire.h"

#include "engine/core/GameObject.h"

void ProjectileFire::ProjectileInit(const engine::Vector3& pos, const engine::Vector3& dir, int bulletId) {
  StartPath(pos, bulletId);
  isFire = false;
  fireTime = 0;
  Speed = kSpeed;
  aimPos = dir;
  range = BulletRange();
  TrajectoryManager::CalculateTrajectory(positions, pos, dir, kSpeed, false);
  len = TrajectoryManager::CalculateTotalTime(pos, dir, kSpeed);
}

void ProjectileFire::ProjectileUpdate() {
  if (isFire) {
    fireTime += StepTime();
    return;
  }
  Timer += StepTime();
  nowPos = PathPosition();
  prePos = transform().position();
  dis = engine::math::Distance(prePos, nowPos);
  MoveAlongMove(nowPos);
  // The move may already have hit something and lit the fire, in which case there is nothing left
  // to start.
  if (Timer > len && !isFire) StartFire();
}

void ProjectileFire::StartFire() {
  if (isFire) return;
  isFire = true;
  fireTime = 0;
}

void ProjectileFire::OnEnemyHit() {
  SendHit(*hit.gameObject());
  StartFire();
}

void ProjectileFire::OnInteractionHit() {
  SendHit(*hit.gameObject());
  StartFire();
}
