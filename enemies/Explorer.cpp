/*
 * Carries out an explosion in two steps. StartBoom plays the effects and starts the Boom
 * coroutine, which waits for the end of the frame, spawns the blast projectile and hides the
 * object.
 */
#include "enemies/Explorer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "fx/AudioManager.h"
#include "fx/FxMananger.h"
#include "level/GameManager.h"
#include "weapons/ProjectileManager.h"
#include "weapons/WeaponFeedback.h"

void Explorer::OnEnable() { isBoom_ = false; }

void Explorer::OnProjectileHit(Projectile* /*projectile*/) { StartBoom(); }

void Explorer::StartBoom() {
  if (isBoom_) return;
  // Set before the effects and the coroutine, so a further call returns at the check above.
  isBoom_ = true;
  GameManager* gm = GameManager::Instance;
  if (gm && gm->fxManager) gm->fxManager->ShowExplorer(transform().position());
  WeaponFeedback::Of(world()).StartShakeDunk();
  if (AudioManager::Instance) AudioManager::Instance->PlaySound(SoundIds::Game_bomb);
  StartCoroutine(Boom());
}

engine::Routine Explorer::Boom() {
  co_await engine::EndOfFrame();
  GameManager* gm = GameManager::Instance;
  if (gm && gm->projectileManager)
    gm->projectileManager->SpawnProjectile(E_ProjectileType::Explorer, transform().position(), engine::math::kForward,
                                           -1, false);
  // Reached even without a projectile manager: the barrel then goes away with no blast.
  gameObject().SetActive(false);
}
