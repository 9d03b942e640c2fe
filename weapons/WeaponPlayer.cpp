/*
 * Each accepted shot spends one bullet and launches one projectile, with the bullet id choosing
 * the sound, how long the muzzle effect stays and the kind of launch.
 */
#include "weapons/WeaponPlayer.h"

#include "fx/AudioManager.h"
#include "level/GameManager.h"
#include "weapons/WeaponFeedback.h"

void WeaponPlayer::Fire(const engine::Vector3& point) {
  if (IsBusy()) return;
  // The remainder keeps the last three digits, so bullet 1303 plays sound 303.
  if (AudioManager::Instance) AudioManager::Instance->PlayGunSound(BulletId % 1000);
  const WeaponFeedback& feedback = WeaponFeedback::Of(world());
  feedback.ReduceBullet();
  if (GameManager::Instance && GameManager::Instance->isJeepLevel)
    feedback.CameraShot();
  else
    feedback.PlayShotAnimation();
  dir = point - ShotPosition();
  ShowFxFire();
  Invoke(&WeaponPlayer::HideFx, BulletId == 1303 ? 0.5f : 0.1f);
  // SpawnAim needs the target point itself, while SpawnProjectile takes the offset from the shot
  // position.
  if (IsAimedBullet(BulletId))
    SpawnAim(point);
  else
    SpawnProjectile(dir);
  Busy = SceneTime() + ShotDelta;
}

void WeaponPlayer::HideFx() { HideFxFire(); }
