/*
 * Runs the bottle through flight, burning and end, all timed by Timer against the flight time
 * computed at init. Two flags mark the ways out of flight: one for being shot down, which freezes
 * the updates, and one for having lit the ground. Both paths finish in the same hiding method,
 * which pushes Timer past the lifetime so the pool can take the bottle back.
 */
#include "weapons/ProjectileBossFire.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "fx/FxMananger.h"
#include "level/GameManager.h"
#include "player/Player.h"
#include "tables/CsvUtils.h"
#include "tables/GlobalCsv.h"
#include "weapons/EnemyProjectileRules.h"

namespace ep = enemy_projectile;

namespace {
FxMananger* Fx() {
  GameManager* gm = GameManager::Instance;
  return gm ? gm->fxManager : nullptr;
}
}  // namespace

void ProjectileBossFire::ProjectileInit(const engine::Vector3& pos, const engine::Vector3& target, int bulletId) {
  // The object is reused: a hide still pending from the last flight would set Timer to 1000 and
  // end this one.
  CancelInvoke(&ProjectileBossFire::HideFx);
  if (!rocketObj) rocketObj = ep::Child(*this, "rocket");
  if (!expObj) expObj = ep::Child(*this, "blast");
  initPos = pos;
  transform().SetPosition(pos);
  BulletId = bulletId;
  Timer = 0;
  isStartFire = false;
  const auto* bullet = _Scripts::CsvDataUtil::CsvUtils::GetBullet(bulletId);
  Speed = bullet ? bullet->speed : 0.0f;
  TrajectoryManager::CalculateTrajectory(positions, pos, target, Speed, false);
  len = TrajectoryManager::CalculateTotalTime(pos, target, Speed);
  ep::SetActive(rocketObj, true);
  ep::SetActive(expObj, false);
  isStop = false;
  if (!box) box = ep::ShootableBox(*this);
  if (box) box->SetEnabled(true);
}

void ProjectileBossFire::ProjectileUpdate() {
  if (isStop) return;
  const float dt = StepTime();
  Timer += dt;
  if (Timer < len) {
    engine::Transform& t = transform();
    const engine::Vector3 p = TrajectoryManager::CalculateTrajectoryPosition(positions, len, Timer);
    // The turn comes before the move, while p still lies ahead; a point equal to the current
    // position gives no direction to face.
    if (p != t.position()) t.LookAt(p);
    t.SetPosition(p);
    return;
  }
  // With a flight time of 1.2 s the bottle flies while Timer is below 1.2, then burns until Timer
  // passes 4.2.
  if (Timer > len + kBurnSeconds) {
    HideFx();
    return;
  }
  // Runs once per flight: the fire is placed where the player's model stands at this moment and
  // does not follow him afterwards.
  if (!isStartFire) {
    isStartFire = true;
    if (box) box->SetEnabled(false);
    const Player* player = ep::ThePlayer();
    if (FxMananger* fx = Fx(); fx && player && player->modelObj)
      fx->ShowFire(player->modelObj->transform().position(), player->modelObj->transform().rotation());
    ep::SetActive(rocketObj, false);
    fireTime = 0;
  }
  fireTime += dt;
  // The steps are summed in floats: a sum equal to the interval but for rounding (25 steps
  // of 0.02 s against 0.5 s) has not passed it yet.
  if (fireTime > _Scripts::CsvDataUtil::GlobalCsv::Get().boss0_burn_interval + kRounding) {
    fireTime = 0;
    ep::HitPlayer(this, true);
  }
}

void ProjectileBossFire::OnProjectileHit(Projectile* /*projectile*/) {
  if (isStop || isStartFire) return;  // burst already, or burning on the ground
  isStop = true;
  ep::SetActive(expObj, true);
  ep::SetActive(rocketObj, false);
  if (box) box->SetEnabled(false);
  // The stopped bottle no longer advances Timer, so this delayed call is what ends it.
  Invoke(&ProjectileBossFire::HideFx, kBurstSeconds);
}

void ProjectileBossFire::HideFx() {
  Timer = 1000;
  ep::SetActive(expObj, false);
  if (FxMananger* fx = Fx()) fx->HideFire();
}

void ProjectileBossFire::ProjectileDeinit() {
  CancelInvoke(&ProjectileBossFire::HideFx);
  ep::SetActive(expObj, false);
  // The ground fire goes out with the bottle that lit it (a pool reset mid-burn).
  if (isStartFire) {
    isStartFire = false;
    if (FxMananger* fx = Fx()) fx->HideFire();
  }
}
