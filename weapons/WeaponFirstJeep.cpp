/*
 * Fires the player's vehicle gun: each shot starts the sound, kicks the camera and sends a bullet
 * from a shifted start point. It also restarts a countdown, which Update runs down before HideFx
 * ends sound and flash together.
 */
#include "weapons/WeaponFirstJeep.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "fx/AudioManager.h"
#include "level/GameManager.h"
#include "weapons/ProjectileManager.h"
#include "weapons/WeaponFeedback.h"

void WeaponFirstJeep::Fire(const engine::Vector3& point) {
  if (IsBusy()) return;
  if (AudioManager::Instance) AudioManager::Instance->PlayGunSound(901);
  WeaponFeedback::Of(world()).CameraShot();
  const engine::Vector3 muzzle = ShotPosition();
  // Taken from the muzzle before the start point is shifted, so the bullet flies parallel to the
  // aim line, up to 0.2 to the side and 0.2 higher.
  dir = point - muzzle;
  engine::Random& random = world().random();
  const engine::Vector3 side = TransformShot ? TransformShot->right() : transform().right();
  shotPos = muzzle + side * random.Range(-0.2f, 0.2f);
  shotPos.y += 0.2f;
  // An interval of 0.1 gives gaps between about 0.07 and 0.13 s.
  Busy = SceneTime() + ShotDelta + random.Range(-0.03f, 0.03f);
  SpawnFirstJeepProjectile(dir, shotPos);
  ShowFxFire();
  fireTime = 0.2f;
}

void WeaponFirstJeep::Update() {
  if (fireTime <= 0) return;
  fireTime -= engine::Time::deltaTime();
  if (fireTime < 0) HideFx();
}

void WeaponFirstJeep::HideFx() {
  if (AudioManager::Instance && GameManager::Instance)
    AudioManager::Instance->StopGunSound(GameManager::Instance->gunId);
  HideFxFire();
}

Projectile* WeaponFirstJeep::SpawnFirstJeepProjectile(const engine::Vector3& direction, const engine::Vector3& from) {
  ProjectileManager* pool = Pool();
  return pool ? pool->SpawnProjectile(ProjectileType(), from, direction, BulletId, false) : nullptr;
}
