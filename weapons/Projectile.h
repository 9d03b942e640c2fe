#pragma once
// Base of every pooled projectile component: the bullet row, flight timer and speed, the
// spawn point and the kind. Only what the enemies read of a projectile is here so far; the
// pool and the concrete projectiles build on it.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

// Kinds of projectile. Enemy and boss kinds are 1 to 29 (10 is the barrel blast); the
// player's bullets use their gun id (101 and up), so any gun id is a valid kind.
enum class E_ProjectileType : int {
  Bullet = 0,
  Enemy0 = 1,
  Explorer = 10,
  Missile = 11,
  Rocket = 12,
  Bullet101 = 101,
};

class Projectile : public engine::Component {
 public:
  const char* TypeName() const override { return "Projectile"; }

  int BulletId = 0;  // Bullet row; -1 for the barrel blast
  float Timer = 0;   // age in seconds
  float Speed = 0;
  engine::Vector3 initPos{0, 0, 0};

  E_ProjectileType ProjectileType() const { return projectileType_; }
  void SetProjectileType(E_ProjectileType type) { projectileType_ = type; }

  virtual bool IsFinished() { return Timer > 5; }
  virtual void ProjectileDeinit() {}
  virtual void ProjectileInit(const engine::Vector3& /*pos*/, const engine::Vector3& /*dir*/, int /*bulletId*/) {}
  virtual void ProjectileUpdate() {}

  // The attack of the bullet row; 0 when the row is missing.
  int GetDamage() const;
  // The barrel blast and the player's bullets are the only kinds that hurt enemies.
  bool isPlayerHitType() const {
    const int kind = static_cast<int>(projectileType_);
    return kind == static_cast<int>(E_ProjectileType::Explorer) || kind >= 100;
  }

 private:
  E_ProjectileType projectileType_ = E_ProjectileType::Bullet;
};

// Receivers of the message a projectile sends to the object it hit.
class IProjectileHit {
 public:
  virtual ~IProjectileHit() = default;
  virtual void OnProjectileHit(Projectile* projectile) = 0;
};
