/*
 * Flies a shell along an arc and funnels its endings, a hit or the end of the flight time, into
 * one burst that runs a single time per flight. The blast radius is read from the bullet row at
 * init.
 */
#include "weapons/ProjectileBullet304.h"

#include "engine/core/GameObject.h"
#include "tables/CsvUtils.h"

void ProjectileBullet304::ProjectileInit(const engine::Vector3& pos, const engine::Vector3& dir, int bulletId) {
  isStop = false;
  StartPath(pos, bulletId);
  const auto* bullet = _Scripts::CsvDataUtil::CsvUtils::GetBullet(bulletId);
  // Speed grows with distance: row speed 20 and 30 units give 60, so the flight takes 30 / 60 =
  // 0.5 s, the same as 10 / 20.
  Speed = (bullet ? bullet->speed : 0.0f) * engine::math::Distance(pos, dir) / 10.0f;
  TrajectoryManager::CalculateTrajectory304(positions, pos, dir, Speed);
  len = TrajectoryManager::CalculateTotalTime(pos, dir, Speed);
  range = BulletRange();
}

void ProjectileBullet304::ProjectileUpdate() {
  if (isStop) return;
  Timer += StepTime();
  if (Timer > len + 0.1f) {
    Stop();
    return;
  }
  const engine::Vector3 next = PathPosition();
  Face(next);
  prePos = transform().position();
  dis = engine::math::Distance(prePos, next);
  MoveAlongMove(next);
}

void ProjectileBullet304::Stop() {
  if (isStop) return;
  // Set before the effects, so several hits on one ray still cause one blast.
  isStop = true;
  PlaySound(SoundIds::Game_bombsp);
  StartShakeDunk();
  const engine::Vector3 at = transform().position();
  ShowHole(at);
  Explode(at, range);
  Timer = 10;
}

void ProjectileBullet304::OnEnemyHit() {
  SendHit(*hit.gameObject());
  Stop();
}

void ProjectileBullet304::OnInteractionHit() {
  SendHit(*hit.gameObject());
  Stop();
}
