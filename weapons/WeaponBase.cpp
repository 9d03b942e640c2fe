/*
 * Sets a weapon up from its bullet row and child objects, and passes its shots to the level's
 * projectile pool. Initialize has to run before the first shot, since the spawn calls and flash
 * helpers read the bullet id and pointers it fills. The fire gate is a single scene time, Busy,
 * which a subclass moves forward after a shot and IsBusy compares with the clock. Without a game
 * manager or pool the spawn calls return null.
 */
#include "weapons/WeaponBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "level/GameManager.h"
#include "tables/CsvUtils.h"
#include "util/HelpUtil.h"
#include "weapons/ProjectileManager.h"

using _Scripts::CsvDataUtil::CsvUtils;

void WeaponBase::Initialize(E_ProjectileType projType, int bulletId, engine::Transform* ts) {
  BulletId = bulletId;
  const auto* bullet = CsvUtils::GetBullet(bulletId);
  // A missing bullet row gives an interval of 0, so a gate set from it does not hold back the next
  // shot.
  ShotDelta = bullet ? bullet->interval : 0.0f;
  SetProjectileType(projType);
  engine::Transform* fxParent = ts ? ts : &transform();
  if (!ts) {
    engine::GameObject* shoot = HelpUtil::FindHideChildGameObject(&gameObject(), "Shoot");
    TransformShot = shoot ? &shoot->transform() : nullptr;
  } else {
    TransformShot = nullptr;
    for (engine::Transform* child : ts->children())
      if (child->gameObject().name() == "Shoot") {
        TransformShot = child;
        break;
      }
  }
  FxFire = nullptr;
  for (engine::Transform* child : fxParent->children())
    if (child->gameObject().name() == "FireRoot") {
      FxFire = &child->gameObject();
      FxFire->SetActive(false);
      break;
    }
}

// Swaps the pointers only and leaves the old flash object's active state alone. Null is allowed
// for both: ShotPosition then falls back to this object and the flash calls do nothing.
void WeaponBase::ChangeShotAndFx(engine::Transform* shot, engine::GameObject* fxObj) {
  TransformShot = shot;
  FxFire = fxObj;
}

float WeaponBase::SceneTime() { return engine::Time::time(); }

// Strict comparison: a Busy of 10.5 blocks at 10.4 and lets a shot through at 10.5.
bool WeaponBase::IsBusy() const { return Busy > SceneTime(); }

void WeaponBase::SetBusy(float busyTime) { Busy = SceneTime() + busyTime; }

void WeaponBase::Fire(const engine::Vector3& /*point*/) {}

engine::Vector3 WeaponBase::ShotPosition() const {
  return TransformShot ? TransformShot->position() : transform().position();
}

ProjectileManager* WeaponBase::Pool() {
  GameManager* gm = GameManager::Instance;
  return gm ? gm->projectileManager : nullptr;
}

bool WeaponBase::IsGameStart() {
  GameManager* gm = GameManager::Instance;
  return gm && gm->isGameStart;
}

Projectile* WeaponBase::SpawnProjectile(const engine::Vector3& direction) {
  return SpawnProjectile(direction, ShotPosition());
}

Projectile* WeaponBase::SpawnProjectile(const engine::Vector3& direction, const engine::Vector3& pos) {
  // Only the heading of direction survives the rotation, so targets 5 and 50 units away give the
  // pool the same vector.
  Temp = engine::math::LookRotation(direction, engine::math::kUp);
  ProjectileManager* pool = Pool();
  if (!pool) return nullptr;
  return pool->SpawnProjectile(ProjectileType(), pos, Temp * engine::math::kForward, BulletId, false);
}

Projectile* WeaponBase::SpawnAim(const engine::Vector3& aimPos) {
  ProjectileManager* pool = Pool();
  return pool ? pool->SpawnProjectile(ProjectileType(), ShotPosition(), aimPos, BulletId, true) : nullptr;
}

Projectile* WeaponBase::SpawnBossRocket(const engine::Vector3& aimPos, bool isLeft) {
  ProjectileManager* pool = Pool();
  return pool ? pool->SpawnBossRocket(ShotPosition(), aimPos, BulletId, isLeft) : nullptr;
}

void WeaponBase::ShowFxFire() {
  if (FxFire) FxFire->SetActive(true);
}

void WeaponBase::HideFxFire() {
  if (FxFire) FxFire->SetActive(false);
}
