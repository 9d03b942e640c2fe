/*
 * Fires the player's gatling, moving to the next barrel offset after each bullet. A shot that
 * passes the gate spends ammunition, triggers sound, camera and animation, and then spawns the
 * bullet. Update counts down from the last shot and lets HideFx stop sound and flash.
 */
#include "weapons/WeaponGatling.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "fx/AudioManager.h"
#include "level/GameManager.h"
#include "player/Player.h"
#include "weapons/ProjectileManager.h"
#include "weapons/WeaponFeedback.h"

namespace {
constexpr float kBarrel = 0.15f;  // barrel offset, sideways jitter and lift
}  // namespace

void WeaponGatling::Fire(const engine::Vector3& point) {
  if (IsBusy()) return;
  if (AudioManager::Instance) AudioManager::Instance->PlayGunSound(503);
  const WeaponFeedback& feedback = WeaponFeedback::Of(world());
  // Spent before the spawn, so the unit is gone even if there is no pool to supply a bullet.
  feedback.ReduceBullet();
  feedback.CameraShot();
  const engine::Vector3 muzzle = ShotPosition();
  shotPos = muzzle;
  dir = point - muzzle;
  feedback.PlayShotAnimation();
  // The barrels turn with the soldier, so their sideways axis is the model's.
  GameManager* gm = GameManager::Instance;
  const engine::GameObject* model = gm && gm->player ? gm->player->modelObj : nullptr;
  const engine::Vector3 right = model ? model->transform().right() : transform().right();
  engine::Random& random = world().random();
  // num 0 shifts the start 0.15 to the right, num 2 shifts it 0.15 up.
  shotPos = muzzle + right * static_cast<float>(rx[num]) * kBarrel +
            engine::math::kUp * static_cast<float>(ry[num]) * kBarrel;
  // The jitter is as wide as the barrel offset, so the right barrel's bullets start between 0 and
  // 0.3 to the right of the muzzle.
  shotPos += right * random.Range(-kBarrel, kBarrel);
  shotPos.y += kBarrel;
  SpawnFirstJeepProjectile(dir, shotPos);
  Busy = SceneTime() + ShotDelta + random.Range(-0.03f, 0.03f);
  ShowFxFire();
  // Advanced only after the offsets are read; the modulo keeps it within the four entries of rx
  // and ry.
  num = (num + 1) % 4;
  fireTime = 0.2f;
}

void WeaponGatling::Update() {
  if (fireTime <= 0) return;
  fireTime -= engine::Time::deltaTime();
  if (fireTime < 0) HideFx();
}

void WeaponGatling::HideFx() {
  if (AudioManager::Instance && GameManager::Instance)
    AudioManager::Instance->StopGunSound(GameManager::Instance->gunId);
  HideFxFire();
}

Projectile* WeaponGatling::SpawnFirstJeepProjectile(const engine::Vector3& direction, const engine::Vector3& from) {
  ProjectileManager* pool = Pool();
  return pool ? pool->SpawnProjectile(ProjectileType(), from, direction, BulletId, false) : nullptr;
}
