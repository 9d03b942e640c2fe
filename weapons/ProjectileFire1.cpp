/*
 * Flies a bottle to the point aimed at and bursts it once the flight time is reached. Whether the
 * player is hurt depends on his state at that moment, not on his distance from the burst. The stop
 * flag then freezes the flight until the delayed hiding ends it.
 */
#include "weapons/ProjectileFire1.h"

#include "engine/core/GameObject.h"
#include "tables/CsvUtils.h"
#include "weapons/EnemyProjectileRules.h"

namespace ep = enemy_projectile;

void ProjectileFire1::ProjectileInit(const engine::Vector3& pos, const engine::Vector3& target, int bulletId) {
  CancelInvoke(&ProjectileFire1::HideFx);
  if (!rocketObj) rocketObj = ep::Child(*this, "rocket");
  if (!fxObj) fxObj = ep::Child(*this, "blast");
  initPos = pos;
  transform().SetPosition(pos);
  BulletId = bulletId;
  Timer = 0;
  isStop = false;
  const auto* bullet = _Scripts::CsvDataUtil::CsvUtils::GetBullet(bulletId);
  Speed = bullet ? bullet->speed : 0.0f;
  TrajectoryManager::CalculateTrajectory(positions, pos, target, Speed, true);
  len = TrajectoryManager::CalculateTotalTime(pos, target, Speed);
  ep::SetActive(rocketObj, true);
  ep::SetActive(fxObj, false);
}

void ProjectileFire1::ProjectileUpdate() {
  if (isStop) return;
  Timer += StepTime();
  engine::Transform& t = transform();
  const engine::Vector3 p = TrajectoryManager::CalculateTrajectoryPosition(positions, len, Timer);
  if (p != t.position()) t.LookAt(p);
  t.SetPosition(p);
  // Landing is judged by time: with a flight time of 1.3 s, the first step that brings Timer to
  // 1.3 or more bursts the bottle.
  if (Timer < len) return;
  isStop = true;
  Invoke(&ProjectileFire1::HideFx, kBurstSeconds);
  ep::SetActive(fxObj, true);
  ep::SetActive(rocketObj, false);
  if (ep::PlayerAiming() || ep::IsJeepLevel()) ep::HitPlayer(this, false);
}

void ProjectileFire1::HideFx() {
  // Updates have stopped adding to Timer, so it is pushed past the five-second lifetime here.
  Timer = 10;
  ep::SetActive(fxObj, false);
}

void ProjectileFire1::ProjectileDeinit() {
  // A burst still showing when the pool takes the bottle back must not end its next flight.
  CancelInvoke(&ProjectileFire1::HideFx);
  ep::SetActive(fxObj, false);
}
