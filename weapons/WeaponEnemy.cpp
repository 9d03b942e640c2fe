/*
 * Fires one straight shot per interval; a delayed HideFx ends the flash and, for Boss2_1, also
 * moves the gun across.
 */
#include "weapons/WeaponEnemy.h"

#include "engine/core/GameObject.h"
#include "util/HelpUtil.h"

void WeaponEnemy::Fire(const engine::Vector3& point) {
  if (!IsGameStart() || IsBusy()) return;
  dir = point - ShotPosition();
  SpawnProjectile(dir);
  Busy = SceneTime() + ShotDelta;
  // Without a flash HideFx is not scheduled, so the side swap does not happen either.
  if (!FxFire) return;
  ShowFxFire();
  Invoke(&WeaponEnemy::HideFx, HelpUtil::IsFireBulletId(BulletId) ? kFireFlashSeconds : kFlashSeconds);
}

void WeaponEnemy::HideFx() {
  HideFxFire();
  if (ProjectileType() == E_ProjectileType::Boss2_1) {
    engine::Transform& t = transform();
    engine::Vector3 p = t.localPosition();
    p.x = -p.x;
    t.SetLocalPosition(p);
  }
}
