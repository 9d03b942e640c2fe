/*
 * A throw is spread over time: Fire plays the sound and animation at once, then schedules Spawn,
 * which launches at the stored target, and Reduce, which takes the grenade off the count.
 */
#include "weapons/WeaponGrenade.h"

#include "fx/AudioManager.h"
#include "weapons/WeaponFeedback.h"

void WeaponGrenade::Fire(const engine::Vector3& point) {
  if (IsBusy()) return;
  if (AudioManager::Instance) AudioManager::Instance->PlayGunSound(801);
  // Spawn takes no argument, so the target waits in this field until the delayed call reads it.
  _point = point;
  const WeaponFeedback& feedback = WeaponFeedback::Of(world());
  feedback.PlayShotAnimation();
  Invoke(&WeaponGrenade::Spawn, 0.5f);
  Invoke(&WeaponGrenade::Reduce, 0.9f);
  feedback.SetFireSpUIStop(true);
  feedback.HideAim();
  Busy = SceneTime() + ShotDelta;
}

void WeaponGrenade::Spawn() { SpawnAim(_point); }

void WeaponGrenade::Reduce() {
  const WeaponFeedback& feedback = WeaponFeedback::Of(world());
  feedback.SetFireSpUIStop(false);
  feedback.ReduceBullet();
}
