/*
 * Fires from the muzzle's child barrels in turn, one per call, and leaves it to Update to count
 * the flash down.
 */
#include "weapons/WeaponEnemyFirstJeep.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

void WeaponEnemyFirstJeep::Fire(const engine::Vector3& point) {
  if (!IsGameStart()) return;
  dir = point - ShotPosition();
  // The barrels are the muzzle's children; a muzzle without any fires from itself.
  const int count = TransformShot ? static_cast<int>(TransformShot->childCount()) : 0;
  if (count > 0) {
    // Guards the index when the muzzle now has fewer children than childNum was counted against.
    if (childNum >= count) childNum = 0;
    shotPos = TransformShot->children()[childNum]->position();
    childNum += 1;
    if (childNum == count) childNum = 0;
  } else {
    shotPos = ShotPosition();
  }
  SpawnFirstJeepProjectile(dir, shotPos);
  ShowFxFire();
  // Restarts the countdown instead of adding to it, so quick shots do not pile up flash time.
  fireTime = kFlashSeconds;
}

void WeaponEnemyFirstJeep::SpawnFirstJeepProjectile(const engine::Vector3& direction, const engine::Vector3& pos) {
  SpawnProjectile(direction, pos);
}

void WeaponEnemyFirstJeep::Update() {
  if (fireTime <= 0) return;
  fireTime -= world().time().deltaTime;
  if (fireTime < 0) HideFxFire();
}
