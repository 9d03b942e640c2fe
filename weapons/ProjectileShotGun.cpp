/*
 * A straight pellet whose speed varies by up to 1 either way, so pellets fired together drift
 * apart along their line.
 */
#include "weapons/ProjectileShotGun.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

void ProjectileShotGun::ProjectileInit(const engine::Vector3& pos, const engine::Vector3& dir, int bulletId) {
  Projectile::ProjectileInit(pos, dir, bulletId);
  Speed += world().random().Range(-1.0f, 1.0f);
}

// Timer is left alone here, unlike in the other two handlers, and that is what lets the pellet fly
// on.
void ProjectileShotGun::OnEnemyHit() {
  ShowHole(hit.point);
  SendHit(*hit.gameObject());
}

void ProjectileShotGun::OnInteractionHit() {
  PlaySound(SoundIds::Game_gunhit);
  ShowHole(hit.point);
  SendHit(*hit.gameObject());
  Timer = 1000;
}

void ProjectileShotGun::OnObstacleHit() {
  PlaySound(SoundIds::Game_gunhit);
  ShowHole(hit.point);
  Timer = 1000;
}
