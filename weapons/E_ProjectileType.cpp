/*
 * Turns a projectile kind into text by scanning a fixed table of kind and name pairs, falling back
 * to the number itself.
 */
#include "weapons/E_ProjectileType.h"

#include <array>
#include <utility>

namespace {

using T = E_ProjectileType;
// The size is written out and must match the rows. One row too many does not compile, but one too
// few does: the spare element becomes kind 0 with a null name. Kind 0 has its own row at the
// front, so a lookup of Bullet stops there first.
constexpr std::array<std::pair<T, const char*>, 47> kNames{{
    {T::Bullet, "Bullet"},
    {T::Enemy0, "Enemy0"},
    {T::Enemy0_1, "Enemy0_1"},
    {T::Enemy0_2, "Enemy0_2"},
    {T::Enemy1, "Enemy1"},
    {T::Enemy1_1, "Enemy1_1"},
    {T::Enemy1_2, "Enemy1_2"},
    {T::EnemyJeep0, "EnemyJeep0"},
    {T::EnemyJeep1, "EnemyJeep1"},
    {T::EnemyJeep2, "EnemyJeep2"},
    {T::Explorer, "Explorer"},
    {T::Missile, "Missile"},
    {T::Rocket, "Rocket"},
    {T::Rocket_1, "Rocket_1"},
    {T::Rocket_2, "Rocket_2"},
    {T::Fire, "Fire"},
    {T::Fire_1, "Fire_1"},
    {T::Fire_2, "Fire_2"},
    {T::Boss0_0, "Boss0_0"},
    {T::Boss0_1, "Boss0_1"},
    {T::Boss0_small0, "Boss0_small0"},
    {T::Boss0_small1, "Boss0_small1"},
    {T::Boss0_2, "Boss0_2"},
    {T::Boss1_0, "Boss1_0"},
    {T::Boss1_1, "Boss1_1"},
    {T::Boss1_small, "Boss1_small"},
    {T::Boss2_0, "Boss2_0"},
    {T::Boss2_1, "Boss2_1"},
    {T::Boss2_2, "Boss2_2"},
    {T::Boss2_3, "Boss2_3"},
    {T::Bullet101, "Bullet101"},
    {T::Bullet102, "Bullet102"},
    {T::Bullet103, "Bullet103"},
    {T::Bullet201, "Bullet201"},
    {T::Bullet202, "Bullet202"},
    {T::Bullet203, "Bullet203"},
    {T::Bullet301, "Bullet301"},
    {T::Bullet302, "Bullet302"},
    {T::Bullet401, "Bullet401"},
    {T::Bullet501, "Bullet501"},
    {T::Bullet502, "Bullet502"},
    {T::Bullet601, "Bullet601"},
    {T::Bullet701, "Bullet701"},
    {T::Bullet801, "Bullet801"},
    {T::Bullet901, "Bullet901"},
    {T::Bullet902, "Bullet902"},
    {T::Bullet903, "Bullet903"},
}};

}  // namespace

std::string ProjectileTypeName(E_ProjectileType type) {
  // The first match wins, so a second row for the same kind would have no effect.
  for (const auto& [kind, name] : kNames)
    if (kind == type) return name;
  // Kind 304 matches no row and gives "304".
  return std::to_string(static_cast<int>(type));
}
