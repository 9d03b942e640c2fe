/*
 * Sends one aimed projectile per interval; SpawnAim takes the point itself, and dir merely records
 * the heading.
 */
#include "weapons/WeaponEnemyBossMan.h"

void WeaponEnemyBossMan::Fire(const engine::Vector3& point) {
  if (!IsGameStart() || IsBusy()) return;
  dir = point - ShotPosition();
  SpawnAim(point);
  Busy = SceneTime() + ShotDelta;
  Invoke(&WeaponEnemyBossMan::HideFx, kFlashSeconds);
}
