/*
 * Flies straight until a hit calls Stop, which deals the blast and swaps the model for the effect.
 * The rocket then stays in place, because ProjectileUpdate returns early on isStop, until HideFx
 * runs a second later and moves Timer on to 10.
 */
#include "weapons/ProjectileRocketPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"

void ProjectileRocketPlayer::ReadFields(ProjectileRocketPlayer& p, engine::FieldReader& reader) {
  reader.Ref("rocketObj", p.rocketObj);
  reader.Ref("fxObj", p.fxObj);
}

void ProjectileRocketPlayer::ProjectileInit(const engine::Vector3& pos, const engine::Vector3& dir, int bulletId) {
  Projectile::ProjectileInit(pos, dir, bulletId);
  isStop = false;
  if (rocketObj) rocketObj->SetActive(true);
  if (fxObj) fxObj->SetActive(false);
  range = BulletRange();
}

void ProjectileRocketPlayer::ProjectileUpdate() {
  if (isStop) return;
  StraightStep();
}

// Without the cancel, a rocket returned during its blast and fired again within the second would
// have the old HideFx cut into its new flight.
void ProjectileRocketPlayer::ProjectileDeinit() { CancelInvoke(&ProjectileRocketPlayer::HideFx); }

void ProjectileRocketPlayer::Stop() {
  if (isStop) return;
  isStop = true;
  StartShakeDunk();
  PlaySound(SoundIds::Game_bomb);
  const engine::Vector3 at = transform().position();
  Explode(at, range);
  Invoke(&ProjectileRocketPlayer::HideFx, 1.0f);
  if (fxObj) fxObj->SetActive(true);
  if (rocketObj) rocketObj->SetActive(false);
}

void ProjectileRocketPlayer::HideFx() {
  Timer = 10;
  if (fxObj) fxObj->SetActive(false);
}

void ProjectileRocketPlayer::OnEnemyHit() {
  SendHit(*hit.gameObject());
  Stop();
}

void ProjectileRocketPlayer::OnInteractionHit() {
  SendHit(*hit.gameObject());
  Stop();
}

void ProjectileRocketPlayer::OnObstacleHit() { Stop(); }
