/*
 * Forwards hits with isSp false, so the projectile's own damage counts.
 */
#include "player/PlayerBump.h"

#include "level/GameManager.h"
#include "player/Player.h"

void PlayerBump::OnProjectileHit(Projectile* projectile) {
  GameManager* gm = GameManager::Instance;
  if (gm && gm->player) gm->player->OnHit(projectile, false);
}
