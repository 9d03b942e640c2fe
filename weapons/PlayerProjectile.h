#pragma once
// What the projectiles that hurt enemies share: the ray over one step's movement, the sorting
// of its hits by the layer of the hit object, the living-enemy test, and the effects and
// area damage they reach through the level's managers. Not a projectile kind of its own.

#include "engine/math/Math.h"
#include "fx/SoundIds.h"
#include "weapons/Projectile.h"

class Enemy;

class PlayerProjectile : public Projectile {
 public:
  HitBuffer array{};         // hits of this step's ray
  engine::RaycastHit hit{};  // the hit being handled

 protected:
  // Casts the ray from the current position along the facing and hands every hit to the
  // reaction of its layer (enemy hits only when the enemy is alive), in the order physics
  // reports them.
  void CastAndReact(float length);
  // Hands the first `count` hits of the buffer to their layer's reaction.
  void ReactTo(int count);
  virtual void OnEnemyHit() {}
  virtual void OnInteractionHit() {}
  virtual void OnObstacleHit() {}

  // The straight step: age, ray over Speed * dt along the facing, then the move.
  void StraightStep();

  // The living enemy that owns the hit object, or null (dead enemies are not hit).
  static Enemy* LivingEnemy(const engine::RaycastHit& h);
  // A bullet hole of this projectile's gun at pos.
  void ShowHole(const engine::Vector3& pos) const;
  static void PlaySound(SoundIds sound);
  static void StartShakeDunk();
  // Blows up cover and barrels, then hurts every enemy within the bullet row's range.
  void Explode(const engine::Vector3& pos, float range);
  // The bullet row's range (0 without a row).
  float BulletRange() const;
};
