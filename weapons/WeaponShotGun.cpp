/*
 * One trigger pull launches MaxNum projectiles from a single muzzle position, each with its own
 * random offset from accadjust. The distance is measured once, before the loop, because the offset
 * grows with it.
 */
#include "weapons/WeaponShotGun.h"

#include "engine/core/World.h"
#include "fx/AudioManager.h"
#include "weapons/WeaponFeedback.h"

void WeaponShotGun::Fire(const engine::Vector3& point) {
  if (IsBusy()) return;
  if (AudioManager::Instance) AudioManager::Instance->PlayGunSound(601);
  const WeaponFeedback& feedback = WeaponFeedback::Of(world());
  feedback.PlayShotAnimation();
  // Charged once for the whole shot, outside the pellet loop.
  if (isPlayer) feedback.ReduceBullet();
  const engine::Vector3 muzzle = ShotPosition();
  dir = point - muzzle;
  dis = engine::math::Distance(point, muzzle);
  ShowFxFire();
  Invoke(&WeaponShotGun::HideFx, 0.1f);
  for (int i = 0; i < MaxNum; ++i) {
    pos = point + accadjust(dis);
    nowDir = pos - muzzle;
    SpawnProjectile(nowDir);
  }
  Busy = SceneTime() + ShotDelta;
}

engine::Vector3 WeaponShotGun::accadjust(float distemp) {
  engine::Random& random = world().random();
  const float a = random.Range(-1.0f, 1.0f);
  const float b = random.Range(-1.0f, 1.0f);
  // At distance 20 with a = 0.5 and b = -1, the pellet aims 1 unit right and 2 units down.
  return transform().up() * b * distemp / 10.0f + transform().right() * a * distemp / 10.0f;
}

void WeaponShotGun::HideFx() { HideFxFire(); }
