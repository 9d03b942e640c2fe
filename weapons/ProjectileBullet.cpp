/*
 * Adds the bullet's hit reactions and trail clearing to the inherited straight step. Each reaction
 * sets Timer to 1000, far past the five-second lifetime, which ends the flight.
 */
#include "weapons/ProjectileBullet.h"

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"

void ProjectileBullet::Awake() {
  if (IsInitTrail) return;
  gameObject().GetComponentsInChildren<engine::TrailRenderer>(trails, true);
  IsInitTrail = true;
}

void ProjectileBullet::ProjectileDeinit() {
  for (engine::TrailRenderer* t : trails) t->Clear();
}

void ProjectileBullet::OnEnemyHit() {
  Timer = 1000;
  ShowHole(hit.point);
  SendHit(*hit.gameObject());
}

void ProjectileBullet::OnInteractionHit() {
  PlaySound(SoundIds::Game_gunhit);
  ShowHole(hit.point);
  SendHit(*hit.gameObject());
  Timer = 1000;
}

// Unlike cover, an obstacle is sent no hit message.
void ProjectileBullet::OnObstacleHit() {
  PlaySound(SoundIds::Game_gunhit);
  ShowHole(hit.point);
  Timer = 1000;
}
