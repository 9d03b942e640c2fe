/*
 * Throws one aimed projectile per interval at the given point; its kind is read from type at the
 * throw, so type must be set before Fire.
 */
#include "weapons/WeaponBossGrenade.h"

#include "weapons/ProjectileManager.h"

void WeaponBossGrenade::Fire(const engine::Vector3& point) {
  if (!IsGameStart() || IsBusy()) return;
  SpawnFirstBoss(point);
  Busy = SceneTime() + ShotDelta;
}

void WeaponBossGrenade::SpawnFirstBoss(const engine::Vector3& aimPos) {
  ProjectileManager* pool = Pool();
  if (!pool) return;
  const E_ProjectileType kind = type != 0 ? E_ProjectileType::Boss0_2 : E_ProjectileType::Boss0_1;
  pool->SpawnProjectile(kind, ShotPosition(), aimPos, BulletId, true);
}
