#pragma once
// Kinds of projectile, the key of the projectile pool. Enemy and boss kinds are 1 to 29 (10 is
// the barrel blast); the player's bullets use their gun id (101 and up), so any gun id of the
// gun table is a valid kind even when it has no member here.

#include <string>

enum class E_ProjectileType : int {
  Bullet = 0,
  Enemy0 = 1,
  Enemy0_1 = 2,
  Enemy0_2 = 3,
  Enemy1 = 4,
  Enemy1_1 = 5,
  Enemy1_2 = 6,
  EnemyJeep0 = 7,
  EnemyJeep1 = 8,
  EnemyJeep2 = 9,
  Explorer = 10,
  Missile = 11,
  Rocket = 12,
  Rocket_1 = 13,
  Rocket_2 = 14,
  Fire = 15,
  Fire_1 = 16,
  Fire_2 = 17,
  Boss0_0 = 18,
  Boss0_1 = 19,
  Boss0_small0 = 20,
  Boss0_small1 = 21,
  Boss0_2 = 22,
  Boss1_0 = 23,
  Boss1_1 = 24,
  Boss1_small = 25,
  Boss2_0 = 26,
  Boss2_1 = 27,
  Boss2_2 = 28,
  Boss2_3 = 29,
  Bullet101 = 101,
  Bullet102 = 102,
  Bullet103 = 103,
  Bullet201 = 201,
  Bullet202 = 202,
  Bullet203 = 203,
  Bullet301 = 301,
  Bullet302 = 302,
  Bullet401 = 401,
  Bullet501 = 501,
  Bullet502 = 502,
  Bullet601 = 601,
  Bullet701 = 701,
  Bullet801 = 801,
  Bullet901 = 901,
  Bullet902 = 902,
  Bullet903 = 903,
};

// The member name of a kind ("Boss1_1"), or its decimal value when no member has that value
// (a gun id such as 304): how the pool's log lines write a kind.
std::string ProjectileTypeName(E_ProjectileType type);

// The kind of a gun's bullets.
constexpr E_ProjectileType GunProjectileType(int gunId) { return static_cast<E_ProjectileType>(gunId); }
