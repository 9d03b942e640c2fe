/*
 * Passes trigger contacts on to the grenade projectile.
 */
#include "weapons/PlayerGrenade.h"

#include "engine/core/GameObject.h"
#include "weapons/ProjectileGrenade.h"

void PlayerGrenade::Awake() { cachedProjectile = gameObject().GetComponentInParent<ProjectileGrenade>(true); }

void PlayerGrenade::OnTriggerEnter(engine::Collider& other) {
  if (!cachedProjectile) return;
  // The grenade is stopped before the touched object gets its hit.
  cachedProjectile->Stop();
  cachedProjectile->SendHit(other.gameObject());
}
