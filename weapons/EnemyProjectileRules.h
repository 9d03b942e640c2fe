#pragma once
// What the enemy projectiles share: the player they hurt (his look point, his state, his
// hit), whether the level is fought from a jeep, the burst's sound and the camera's shake,
// and the template parts they show and hide. All safe without a level or a player.

#include <string_view>

#include "engine/math/Math.h"

namespace engine {
class BoxCollider;
class GameObject;
}  // namespace engine
class Player;
class Projectile;

namespace enemy_projectile {

Player* ThePlayer();
// The player's look point; the origin without a player.
engine::Vector3 LookPoint();
// The player is at his fighting position, aiming.
bool PlayerAiming();
bool IsJeepLevel();
void HitPlayer(Projectile* projectile, bool isSp);
// The burst of a rocket or grenade: its sound and the camera's shake.
void Boom();

// A direct child of the projectile's object by name, or null.
engine::GameObject* Child(Projectile& projectile, std::string_view name);
// The box the player's bullets hit to shoot the projectile down (on its "box" child or the
// object itself), or null.
engine::BoxCollider* ShootableBox(Projectile& projectile);
void SetActive(engine::GameObject* obj, bool on);

}  // namespace enemy_projectile
