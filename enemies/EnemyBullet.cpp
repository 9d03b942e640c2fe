/*
 * Looks up its projectile once on waking and sends it to whatever the trigger touches; with no
 * projectile found, touches are ignored.
 */
#include "enemies/EnemyBullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/physics/Collider.h"
#include "weapons/Projectile.h"

void EnemyBullet::Awake() { cachedProjectile = gameObject().GetComponentInParent<Projectile>(true); }

void EnemyBullet::OnTriggerEnter(engine::Collider& other) {
  if (!cachedProjectile) return;
  engine::SendMessage(other.gameObject(), &IProjectileHit::OnProjectileHit, cachedProjectile);
}
