/*
 * Each accepted shot uses up a bullet, shows the muzzle effect for 0.1 s and sends one projectile
 * along the line from the shot position to the aim point.
 */
#include "weapons/WeaponJumpGun.h"

#include "fx/AudioManager.h"
#include "weapons/WeaponFeedback.h"

void WeaponJumpGun::Fire(const engine::Vector3& point) {
  if (IsBusy()) return;
  if (AudioManager::Instance) AudioManager::Instance->PlayGunSound(BulletId % 1000);
  const WeaponFeedback& feedback = WeaponFeedback::Of(world());
  feedback.ReduceBullet();
  feedback.PlayShotAnimation();
  dir = point - ShotPosition();
  ShowFxFire();
  Invoke(&WeaponJumpGun::HideFx, 0.1f);
  SpawnProjectile(dir);
  Busy = SceneTime() + ShotDelta;
}

void WeaponJumpGun::HideFx() { HideFxFire(); }
