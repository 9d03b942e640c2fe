#pragma once
// Base of every gun, the player's and every enemy's: a component on the gun holder (player)
// or on the enemy's body or its "weapon" child. It holds the bullet row and projectile kind
// it fires, the muzzle point and flash, the fire-rate gate on scene time, and the calls that
// hand a new projectile to the projectile pool. Each concrete class overrides Fire(point).

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "weapons/E_ProjectileType.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class Projectile;
class ProjectileManager;

class WeaponBase : public engine::Component {
 public:
  const char* TypeName() const override { return "WeaponBase"; }

  float Busy = 0;                              // scene time before which the weapon refuses to fire
  engine::Transform* TransformShot = nullptr;  // the muzzle: projectiles start at its world position
  engine::Quaternion Temp{1, 0, 0, 0};         // scratch heading
  engine::GameObject* FxFire = nullptr;        // the muzzle flash, hidden between shots; may be absent
  bool UseFireUp = false;                      // reserved; nothing reads it
  int BulletId = 0;                            // Bullet row: damage, speed, interval, range
  bool isPlayer = false;                       // attached for the player by the factory
  float ShotDelta = 0;                         // seconds between two shots: the interval of the first bullet row

  E_ProjectileType ProjectileType() const { return projectileType_; }
  void SetProjectileType(E_ProjectileType type) { projectileType_ = type; }

  // Once, after attaching. ts is the player's gun model (muzzle "Shoot" and flash "FireRoot"
  // are its direct children); without it the muzzle is the first active "Shoot" at or below
  // this object and the flash its direct child "FireRoot".
  void Initialize(E_ProjectileType projType, int bulletId, engine::Transform* ts = nullptr);
  // Another bullet row for damage and speed; the fire interval stays.
  void ResetBullet(int bulletId) { BulletId = bulletId; }
  void ChangeShotAndFx(engine::Transform* shot, engine::GameObject* fxObj);
  bool IsBusy() const;
  void SetBusy(float busyTime);

  // Fire at a world point. The base does nothing.
  virtual void Fire(const engine::Vector3& point);
  // One straight projectile from the muzzle (or from pos) along direction.
  virtual Projectile* SpawnProjectile(const engine::Vector3& direction);
  virtual Projectile* SpawnProjectile(const engine::Vector3& direction, const engine::Vector3& pos);
  // Hooks for a weapon that winds up before firing; every weapon here keeps these answers.
  virtual bool PreparedForFire() const { return true; }
  virtual float PreparedForFireProgress() const { return -1; }
  virtual void PrepareForFire(bool /*Prepare*/) {}

  // The world position projectiles leave from (this object's when there is no muzzle).
  engine::Vector3 ShotPosition() const;
  // The pool of the running level (the game manager's), or null.
  static ProjectileManager* Pool();
  // The level is running (the game manager's isGameStart).
  static bool IsGameStart();
  // The scene time the fire gate runs on.
  static float SceneTime();

 protected:
  // An aimed projectile from the muzzle that plans its own path to aimPos.
  Projectile* SpawnAim(const engine::Vector3& aimPos);
  // A boss rocket from the muzzle, curving to one side towards aimPos.
  Projectile* SpawnBossRocket(const engine::Vector3& aimPos, bool isLeft);
  void ShowFxFire();
  void HideFxFire();

 private:
  E_ProjectileType projectileType_ = E_ProjectileType::Bullet;
};
