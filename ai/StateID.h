#pragma once
// Identifiers of the enemy AI states. A state (or an enemy) names the next state by its id;
// the factory builds the state object of an id.

#include <cstdint>
#include <string_view>

enum class StateID : std::int32_t {
  NullStateID = 0,  // no state
  BossIdle = 1,
  Attack = 2,
  CarMove = 3,
  CarIdel = 4,
  CarGun = 5,
  CopterMove = 6,
  CopterGun = 7,
  Jeep = 8,
  SpawnMove = 9,
  PointMove = 10,
  NewAttack = 11,
  NewIdle = 12,
  NewMove = 13,
  Boss0 = 14,
  Boss1 = 15,
  Boss2 = 16,
  Death = 17,
  SniperIdle = 18,
  BossBirth = 19,
  FakeDeath = 20,
  Escape = 21,
  PointMoveInSky = 22,
  Boss2Step = 23,
  Square = 24,
  DogBirth = 25,
};

// The member's name ("Attack"); "" for values outside the enumeration.
std::string_view StateIDName(StateID id);
