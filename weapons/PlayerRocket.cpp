/*
 * Stops the projectile found up the parent chain, then sends its hit to the touched object;
 * without one, touches do nothing.
 */
#include "weapons/PlayerRocket.h"

#include "engine/core/GameObject.h"
#include "weapons/ProjectileRocketPlayer.h"

void PlayerRocket::Awake() { cachedProjectile = gameObject().GetComponentInParent<ProjectileRocketPlayer>(true); }

void PlayerRocket::OnTriggerEnter(engine::Collider& other) {
  if (!cachedProjectile) return;
  cachedProjectile->Stop();
  cachedProjectile->SendHit(other.gameObject());
}
