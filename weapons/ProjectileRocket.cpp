/*
 * Flies a rocket either straight ahead or, for a boss, along a sampled curve, until it comes near
 * the look point or is shot. Either way isStop freezes it, the model gives way to the blast, and a
 * delayed HideFx ends the show. A special rocket that caught the player aiming goes on hitting him
 * from ProjectileUpdate during that delay.
 */
#include "weapons/ProjectileRocket.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/resources/ComponentRegistry.h"
#include "weapons/EnemyProjectileRules.h"

namespace ep = enemy_projectile;

void ProjectileRocket::ReadFields(ProjectileRocket& rocket, engine::FieldReader& reader) {
  reader.Read("isBoss", rocket.isBoss);
  reader.Read("isRocketSp", rocket.isRocketSp);
}

void ProjectileRocket::ProjectileInit(const engine::Vector3& pos, const engine::Vector3& dir, int bulletId) {
  // Pooled objects are reused, and a hide still pending from the last flight would set Timer to 10
  // in the middle of this one.
  CancelInvoke(&ProjectileRocket::HideFx);
  if (!rocketObj) rocketObj = ep::Child(*this, "rocket");
  if (!fxObj) fxObj = ep::Child(*this, "blast");
  isHit = false;
  isStop = false;
  initPos = pos;
  if (isBoss) {
    // Spawned aimed: dir is the target point.
    transform().SetPosition(pos);
    BulletId = bulletId;
    Timer = 0;
    Speed = kBossSpeed;
    TrajectoryManager::CalculateTrajectoryNew(positions, pos, dir, kBossSpeed, isLeft);
    len = TrajectoryManager::CalculateTotalTime(pos, dir, kBossSpeed);
  } else {
    Projectile::ProjectileInit(pos, dir, bulletId);
  }
  ep::SetActive(rocketObj, true);
  ep::SetActive(fxObj, false);
  if (!box) box = ep::ShootableBox(*this);
  if (box) box->SetEnabled(true);
}

void ProjectileRocket::ProjectileUpdate() {
  const float dt = StepTime();
  if (isStop) {
    // At most four burns fit into the 2.2 s after the burst, as each needs more than 0.5 s and a
    // fifth would fall beyond 2.5 s.
    if (!isRocketSp || !isHit) return;
    fTime += dt;
    if (fTime > kBurnInterval) {
      fTime = 0;
      ep::HitPlayer(this, false);
    }
    return;
  }
  Timer += dt;
  engine::Transform& t = transform();
  engine::Vector3 p;
  if (isBoss) {
    p = TrajectoryManager::CalculateTrajectoryPosition(positions, len, Timer);
    // LookAt needs a direction, and there is none when the path point equals the current position.
    if (p != t.position()) t.LookAt(p);
  } else {
    p = t.position() + t.forward() * (Speed * dt);
  }
  t.SetPosition(p);
  if (engine::math::Distance(p, ep::LookPoint()) >= kBurstDistance) return;
  isStop = true;
  if (box) box->SetEnabled(false);
  float delay = kBurstSeconds;
  const bool aiming = ep::PlayerAiming();
  if (isRocketSp) {
    fTime = 0;
    // Decided once, at the moment of the burst; the later burns go by isHit and do not ask
    // PlayerAiming again.
    if (aiming) isHit = true;
    delay = kBurnSeconds;
  }
  Invoke(&ProjectileRocket::HideFx, delay);
  ep::Boom();
  ep::SetActive(fxObj, true);
  ep::SetActive(rocketObj, false);
  if (aiming) ep::HitPlayer(this, false);
}

// Shot down in flight: isHit stays false, so even a special rocket shows its blast for 2.2 s
// without burning the player.
void ProjectileRocket::OnProjectileHit(Projectile* /*projectile*/) {
  if (isStop) return;  // already burst
  isStop = true;
  if (box) box->SetEnabled(false);
  Invoke(&ProjectileRocket::HideFx, isRocketSp ? kBurnSeconds : kBurstSeconds);
  ep::SetActive(fxObj, true);
  ep::SetActive(rocketObj, false);
}

void ProjectileRocket::HideFx() {
  Timer = 10;
  ep::SetActive(fxObj, false);
}

void ProjectileRocket::ProjectileDeinit() {
  CancelInvoke(&ProjectileRocket::HideFx);
  ep::SetActive(fxObj, false);
}
