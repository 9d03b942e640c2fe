/*
 * Turns a state id into text by using its number as a table index.
 */
#include "ai/StateID.h"

#include <iterator>

std::string_view StateIDName(StateID id) {
  // Order must follow the enumerators' values: Attack is 2, so it stands third.
  static constexpr std::string_view kNames[] = {
      "NullStateID", "BossIdle",       "Attack",    "CarMove",   "CarIdel",    "CarGun",    "CopterMove",
      "CopterGun",   "Jeep",           "SpawnMove", "PointMove", "NewAttack",  "NewIdle",   "NewMove",
      "Boss0",       "Boss1",          "Boss2",     "Death",     "SniperIdle", "BossBirth", "FakeDeath",
      "Escape",      "PointMoveInSky", "Boss2Step", "Square",    "DogBirth"};
  const auto i = static_cast<std::int32_t>(id);
  // Both bounds matter because the underlying type is signed: -1 and 26 give an empty view.
  return i >= 0 && i < static_cast<std::int32_t>(std::size(kNames)) ? kNames[i] : std::string_view();
}
