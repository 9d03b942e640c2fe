/*
 * A straight shell whose hits all lead to Stop, which bursts it once over the range read at the
 * start.
 */
#include "weapons/ProjectileSecondJeep.h"

#include "engine/core/GameObject.h"

void ProjectileSecondJeep::ProjectileInit(const engine::Vector3& pos, const engine::Vector3& dir, int bulletId) {
  Projectile::ProjectileInit(pos, dir, bulletId);
  isStop = false;
  range = BulletRange();
}

void ProjectileSecondJeep::ProjectileUpdate() {
  if (isStop) return;
  StraightStep();
}

void ProjectileSecondJeep::Stop() {
  if (isStop) return;
  isStop = true;
  const engine::Vector3 at = transform().position();
  ShowHole(at);
  Explode(at, range);
  // Ended in the same call, without the one-second wait that the player's rocket takes to show its
  // blast.
  Timer = 10;
}

void ProjectileSecondJeep::OnEnemyHit() {
  SendHit(*hit.gameObject());
  Stop();
}

void ProjectileSecondJeep::OnInteractionHit() {
  PlaySound(SoundIds::Game_gunhit);
  SendHit(*hit.gameObject());
  Stop();
}

void ProjectileSecondJeep::OnObstacleHit() {
  PlaySound(SoundIds::Game_gunhit);
  Stop();
}
