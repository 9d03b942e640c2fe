#pragma once
// Base of every pooled projectile component: the bullet row, flight timer and speed, the
// spawn point and the kind, and the four operations through which the projectile pool drives
// it. The base flies nowhere; the concrete classes move in ProjectileUpdate, once per
// physics step, and end themselves by pushing Timer past their lifetime.

#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "util/HelpUtil.h"
#include "weapons/E_ProjectileType.h"

class Projectile : public engine::Component {
 public:
  // Ray-cast results of one step; allocated once with the projectile.
  using HitBuffer = std::array<engine::RaycastHit, HelpUtil::HitMax>;

  const char* TypeName() const override { return "Projectile"; }

  int BulletId = 0;  // Bullet row; -1 for the barrel blast
  float Timer = 0;   // age in seconds; set high to end the projectile in this step
  float Speed = 0;   // world units per second
  engine::Vector3 initPos{0, 0, 0};
  engine::Vector3 heading{0, 0, 1};  // world facing given at init (unit); straight flights keep it

  E_ProjectileType ProjectileType() const { return projectileType_; }
  void SetProjectileType(E_ProjectileType type) { projectileType_ = type; }

  // A five-second lifetime unless a class says otherwise.
  virtual bool IsFinished() { return Timer > 5; }
  // Before the object goes back to its cache. May run twice for one flight (a reset pool
  // de-initialises and then returns), so every override must be idempotent.
  virtual void ProjectileDeinit() {}
  // (Re)starts the projectile: at pos, facing dir, with the bullet row's speed. Aimed
  // classes read dir as their target point instead.
  virtual void ProjectileInit(const engine::Vector3& pos, const engine::Vector3& dir, int bulletId);
  // One physics step of flight.
  virtual void ProjectileUpdate() {}

  // The attack of the bullet row; 0 when the row is missing (the barrel blast has none).
  int GetDamage() const;
  // The barrel blast and the player's bullets are the only kinds that hurt enemies.
  bool isPlayerHitType() const {
    const int kind = static_cast<int>(projectileType_);
    return kind == static_cast<int>(E_ProjectileType::Explorer) || kind >= 100;
  }
  // The kind an enemy resource fires; Enemy0 for any name it does not know (case matters).
  static E_ProjectileType GetProjectileTypeByRes(std::string_view res);

  // Tells the object hit that this projectile hit it. Objects without a receiver ignore it.
  int SendHit(engine::GameObject& target);  // the number of receivers

 protected:
  // The length of one physics step: projectiles move by it whatever the frame rate.
  static float StepTime();
  // Every hit of a ray over one step's movement, in the order physics reports them, at most
  // the buffer's size; the ignore-ray-cast layer is skipped.
  int CastStep(const engine::Vector3& origin, const engine::Vector3& dir, float length, HitBuffer& hits);

 private:
  E_ProjectileType projectileType_ = E_ProjectileType::Bullet;
  engine::Physics* physics_ = nullptr;  // of the projectile's world, found at the first cast
};

// Receivers of the message a projectile sends to the object it hit.
class IProjectileHit {
 public:
  virtual ~IProjectileHit() = default;
  virtual void OnProjectileHit(Projectile* projectile) = 0;
};
