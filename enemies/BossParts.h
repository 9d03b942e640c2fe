#pragma once
// What the boss classes share: their row of the boss table, its bullet ids and health stages,
// their named parts and the weapons they carry on themselves or on their "weapon" child.

#include <string_view>

#include "tables/CsvRecords.h"
#include "weapons/E_ProjectileType.h"

namespace engine {
class BoxCollider;
class GameObject;
}  // namespace engine
class Enemy;
class WeaponBase;

namespace boss_parts {

// Rows of the boss table by boss kind.
inline constexpr int kBoss0Row = 0;
inline constexpr int kBoss1Row = 1;
inline constexpr int kBoss2Row = 2;
inline constexpr int kDogRow = 3;

// Monster ids of the bosses.
inline constexpr int kBoss0Id = 1001;
inline constexpr int kDogId = 1002;
inline constexpr int kBoss1Id = 1101;
inline constexpr int kBigBoss2Id = 1201;

const _Scripts::CsvData::Boss* Record(int row);
// Bullet `index` of the row (0 main weapon, 1 second weapon); 0 when the row lacks it.
int BulletOf(int row, int index);
// Health stage `index` of the row as a share of full health; -1 (never reached) when absent.
float StageOf(int row, int index);

// The direct child `name` of the boss, or null.
engine::GameObject* Child(Enemy& boss, std::string_view name);
// The first active descendant named `name`, depth first, or null.
engine::GameObject* Descendant(Enemy& boss, std::string_view name);
void Show(engine::GameObject* obj, bool on);
// The first box collider among the boss's descendants (its hit box), or null.
engine::BoxCollider* HitBox(Enemy& boss);
void SetHitBox(engine::BoxCollider* box, bool on);
// Every hit box of the boss on or off: a body left lying in the arena must not catch the
// player's shots meant for the enemies behind it.
void SetHitBoxes(Enemy& boss, bool on);

// Attaches the weapon class `className` to the child "weapon" when `onChild` (the boss itself
// when it has no such child) and loads it; null when the class is unknown.
WeaponBase* AddWeapon(Enemy& boss, std::string_view className, E_ProjectileType kind, int bulletId, bool onChild);

}  // namespace boss_parts
