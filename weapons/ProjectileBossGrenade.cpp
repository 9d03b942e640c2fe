/*
 * Flies a grenade along a precomputed arc and tests its distance to the player's look point after
 * every move. Coming close and being shot both set the same stop flag, which freezes the flight
 * and Timer, show the blast and schedule the hiding one second later. Only the first of the two
 * hurts the player.
 */
#include "weapons/ProjectileBossGrenade.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "tables/CsvUtils.h"
#include "weapons/EnemyProjectileRules.h"

namespace ep = enemy_projectile;

void ProjectileBossGrenade::ProjectileInit(const engine::Vector3& pos, const engine::Vector3& target, int bulletId) {
  // A hide left over from the previous flight would end this one early.
  CancelInvoke(&ProjectileBossGrenade::HideFx);
  if (!rocketObj) rocketObj = ep::Child(*this, "rocket");
  if (!fxObj) fxObj = ep::Child(*this, "blast");
  initPos = pos;
  transform().SetPosition(pos);
  BulletId = bulletId;
  Timer = 0;
  isStop = false;
  const auto* bullet = _Scripts::CsvDataUtil::CsvUtils::GetBullet(bulletId);
  Speed = bullet ? bullet->speed : 0.0f;
  TrajectoryManager::CalculateTrajectory(positions, pos, target, Speed, false);
  len = TrajectoryManager::CalculateTotalTime(pos, target, Speed);
  ep::SetActive(rocketObj, true);
  ep::SetActive(fxObj, false);
  if (!box) box = ep::ShootableBox(*this);
  if (box) box->SetEnabled(true);
}

void ProjectileBossGrenade::ProjectileUpdate() {
  if (isStop) return;
  Timer += StepTime();
  engine::Transform& t = transform();
  const engine::Vector3 p = TrajectoryManager::CalculateTrajectoryPosition(positions, len, Timer);
  if (p != t.position()) t.LookAt(p);
  t.SetPosition(p);
  // The limit is strict: at exactly 1 unit the grenade flies on, at 0.99 it bursts.
  if (engine::math::Distance(p, ep::LookPoint()) >= kBurstDistance) return;
  // Set once here, the flag keeps the next step from bursting and hurting the player again while
  // the blast is showing.
  isStop = true;
  Invoke(&ProjectileBossGrenade::HideFx, kBurstSeconds);
  ep::Boom();
  ep::SetActive(fxObj, true);
  ep::SetActive(rocketObj, false);
  ep::HitPlayer(this, false);
}

void ProjectileBossGrenade::OnProjectileHit(Projectile* /*projectile*/) {
  if (isStop) return;  // already burst: a second bullet changes nothing
  isStop = true;
  if (box) box->SetEnabled(false);
  Invoke(&ProjectileBossGrenade::HideFx, kBurstSeconds);
  ep::SetActive(fxObj, true);
  ep::SetActive(rocketObj, false);
}

void ProjectileBossGrenade::HideFx() {
  // Timer stood still since the burst, at 1.3 for example; 10 takes it past the five-second
  // lifetime.
  Timer = 10;
  ep::SetActive(fxObj, false);
}

void ProjectileBossGrenade::ProjectileDeinit() {
  CancelInvoke(&ProjectileBossGrenade::HideFx);
  ep::SetActive(fxObj, false);
}
