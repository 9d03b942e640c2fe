/*
 * Gathers table values for the boss attack states and wraps weapon and sound calls in null checks.
 */
#include "ai/BossAttack.h"

#include "ai/InfantryRules.h"
#include "enemies/Enemy.h"
#include "fx/AudioManager.h"
#include "tables/CsvUtils.h"
#include "weapons/WeaponBase.h"

namespace boss_attack {

// A missing row leaves its fields at zero. Without a bullet row the interval is 0, so a burst
// fires on each frame that takes any time.
Tuning Read(const Enemy& boss) {
  Tuning t;
  if (const auto* monster = infantry::MonsterOf(boss)) {
    t.attackType = monster->attackType;
    t.attackTypePara = monster->attackTypeParameter;
    t.standReady = monster->readyAttackTime;
  }
  if (const auto* bullet = _Scripts::CsvDataUtil::CsvUtils::GetBullet(boss.blackBoard->bulletId))
    t.shotDelta = bullet->interval;
  return t;
}

void Fire(Enemy& boss, WeaponBase* weapon) {
  if (weapon) weapon->Fire(infantry::LookPoint(boss));
}

void PlayGunSound(int gunId) {
  if (AudioManager::Instance) AudioManager::Instance->PlayGunSound(gunId);
}

void StopGunSound(int gunId) {
  if (AudioManager::Instance) AudioManager::Instance->StopGunSound(gunId);
}

}  // namespace boss_attack
