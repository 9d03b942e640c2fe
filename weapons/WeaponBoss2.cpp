/*
 * Fires straight shots from slots on a circle round the muzzle and steps to the next slot after
 * each one. Fire finds the slot's position, aims from there at the target, then closes the gate
 * for a jittered interval and schedules the end of the flash.
 */
#include "weapons/WeaponBoss2.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "weapons/ProjectileManager.h"

void WeaponBoss2::Fire(const engine::Vector3& point) {
  if (!IsGameStart() || IsBusy()) return;
  // The slot's angle is taken as radians as it stands (0, 30, 60 ... 330): the slots still
  // lie on the circle, in a scattered order.
  const int a = angeleMax > 0 ? angleNum * 360 / angeleMax : 0;
  const float c = std::cos(static_cast<float>(a));
  const float s = std::sin(static_cast<float>(a));
  const engine::Transform* muzzle = TransformShot ? TransformShot : &transform();
  shotPos = muzzle->position() + muzzle->right() * (c * kRadius) + muzzle->up() * (s * kRadius);
  // Measured from the slot and not from the muzzle, so that shots from different slots meet at
  // point.
  dir = point - shotPos;
  SpawnProjectileSp(dir, shotPos, ProjectileType());
  angleNum += 1;
  // With 12 slots, 11 is followed by 0; >= also catches an angeleMax lowered below the current
  // slot.
  if (angleNum >= angeleMax) angleNum = 0;
  Busy = SceneTime() + ShotDelta + world().random().Range(-kJitter, kJitter);
  ShowFxFire();
  Invoke(&WeaponBoss2::HideFx, kFlashSeconds);
}

void WeaponBoss2::SpawnProjectileSp(const engine::Vector3& direction, const engine::Vector3& pos,
                                    E_ProjectileType type) {
  ProjectileManager* pool = Pool();
  if (!pool) return;
  pool->SpawnProjectile(type, pos, engine::math::Normalized(direction), BulletId, false);
}
