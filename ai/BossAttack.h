#pragma once
// What the boss attack states share: the monster's attack tuning and the interval of its
// main bullet, read on every entry to the attack, and the boss's guns.

#include <string_view>

#include "engine/math/Math.h"

class Enemy;
class WeaponBase;

namespace boss_attack {

struct Tuning {
  int attackType = 0;
  int attackTypePara = 0;  // burst length in seconds (or the dog gun's shot count)
  float standReady = 0;    // wind-up before the first shot
  float shotDelta = 0;     // interval of the main bullet
};
Tuning Read(const Enemy& boss);

// Fires `weapon` (if any) at the player's look point.
void Fire(Enemy& boss, WeaponBase* weapon);
void PlayGunSound(int gunId);
void StopGunSound(int gunId);

}  // namespace boss_attack
