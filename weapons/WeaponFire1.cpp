/*
 * Throws one aimed projectile at the point, then closes the gate for ShotDelta.
 */
#include "weapons/WeaponFire1.h"

void WeaponFire1::Fire(const engine::Vector3& point) {
  if (!IsGameStart() || IsBusy()) return;
  SpawnAim(point);
  Busy = SceneTime() + ShotDelta;
}
