/*
 * Maps each member to its stored key text by using the enum value as an index into a name table.
 */
#include "progress/LocalDataType.h"

#include <array>

namespace {
// Order must match the enum values, 0 to 17 without gaps; a shifted name would read another key's
// saved value.
constexpr std::array<std::string_view, 18> kNames = {
    "Music", "Sound",      "Vibrating", "Rate",     "IsFirst",  "Exp",     "Money",    "RoleId",    "GunId",
    "Level", "LevelStart", "CardNum",   "CardShow", "RoleFlag", "GunFlag", "GunLevel", "SupplyGun", "SupplyGunFlag",
};
}  // namespace

std::string_view ToString(LocalDataType type) {
  const auto index = static_cast<size_t>(type);
  return index < kNames.size() ? kNames[index] : std::string_view();
}

std::string ItemKey(LocalDataType type, int id) { return std::string(ToString(type)) + std::to_string(id); }
