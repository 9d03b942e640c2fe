/*
 * Player and enemy launchers share one firing path; isPlayer adds the sound, bullet count and shot
 * animation, and shortens the wait before the loaded rocket reappears.
 */
#include "weapons/WeaponRocket.h"

#include "engine/core/GameObject.h"
#include "fx/AudioManager.h"
#include "weapons/WeaponFeedback.h"

void WeaponRocket::Fire(const engine::Vector3& point) {
  if (!IsGameStart()) return;
  if (IsBusy()) return;
  // An enemy shot skips this block, so it leaves the player's bullet count and shot animation
  // alone.
  if (isPlayer) {
    if (AudioManager::Instance) AudioManager::Instance->PlayGunSound(701);
    const WeaponFeedback& feedback = WeaponFeedback::Of(world());
    feedback.ReduceBullet();
    feedback.PlayShotAnimation();
  }
  Busy = SceneTime() + ShotDelta;
  dir = point - ShotPosition();
  SpawnProjectile(dir);
  if (fakeBullet) fakeBullet->SetActive(false);
  Invoke(&WeaponRocket::ShowFakeBullet, isPlayer ? 0.5f : 1.0f);
  // Without an effect object there is nothing to show, so no hide call is scheduled either.
  if (FxFire) {
    ShowFxFire();
    Invoke(&WeaponRocket::HideFx, 0.5f);
  }
}

void WeaponRocket::HideFx() { HideFxFire(); }

void WeaponRocket::ShowFakeBullet() {
  if (fakeBullet) fakeBullet->SetActive(true);
}
