#pragma once
// Kinds of enemy; a monster row's `type` column holds these values. 1 to 4 are infantry.

#include <cstdint>

enum class E_EnemyType : std::int32_t {
  None = 0,
  Soldier = 1,
  Sniper = 2,
  Fire = 3,
  Rocket = 4,
  Jeep = 5,
  Car = 6,
  CarWithGun = 7,
  Copter = 8,
  CopterWithGun = 9,
  Boss0 = 10,
  Boss1 = 11,
  Boss2 = 12,
  Max = 13,
};

inline bool IsInfantryType(int type) { return type >= 1 && type <= 4; }
