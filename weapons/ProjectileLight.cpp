/*
 * Follows a swaying path sampled at the start and casts ahead on each step; a hit, or outlasting
 * the path by 0.1 s, ends the flight by setting Timer to 1000.
 */
#include "weapons/ProjectileLight.h"

#include "engine/core/GameObject.h"

void ProjectileLight::ProjectileInit(const engine::Vector3& pos, const engine::Vector3& dir, int bulletId) {
  StartPath(pos, bulletId);
  Speed = kSpeed;
  TrajectoryManager::CalculateTrajectoryBoss(positions, pos, dir, kSpeed, true);
  len = TrajectoryManager::CalculateTotalTime(pos, dir, kSpeed);
}

void ProjectileLight::ProjectileUpdate() {
  const float dt = StepTime();
  Timer += dt;
  if (Timer > len + 0.1f) {
    Timer = 1000;
    return;
  }
  const engine::Vector3 next = PathPosition();
  Face(next);
  // Cast before the move, while the transform is still at the old position and already faces the
  // next point; at speed 30 a 0.02 s step asks for 0.6 units.
  CastAndReact(Speed * dt);
  transform().SetPosition(next);
}

void ProjectileLight::OnEnemyHit() {
  Timer = 1000;
  ShowHole(hit.point);
  SendHit(*hit.gameObject());
}

void ProjectileLight::OnInteractionHit() {
  PlaySound(SoundIds::Game_gunhit);
  ShowHole(hit.point);
  SendHit(*hit.gameObject());
  Timer = 1000;
}

void ProjectileLight::OnObstacleHit() {
  PlaySound(SoundIds::Game_gunhit);
  ShowHole(hit.point);
  Timer = 1000;
}
