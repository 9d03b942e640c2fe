#pragma once
// What the armed vehicles share: their named parts, the breakable pieces of their wreck
// (recorded assembled, put back at every reset, thrown apart when the vehicle is destroyed),
// the two damage stages shown as the vehicle loses health, and their gun.

#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "weapons/E_ProjectileType.h"

namespace engine {
class GameObject;
class Random;
class Rigidbody;
}  // namespace engine
class Enemy;
class WeaponBase;

namespace vehicle_parts {

// The direct child `name` of owner, or null.
engine::GameObject* Child(engine::GameObject& owner, std::string_view name);
void Show(engine::GameObject* obj, bool on);

// Every rigid body at or below root, with each one's local position and rotation as built.
void RecordPieces(engine::GameObject& root, std::vector<engine::Rigidbody*>& bodies, std::vector<engine::Vector3>& pos,
                  std::vector<engine::Quaternion>& rot);
// Every piece back where it was recorded, still and kinematic.
void ResetPieces(const std::vector<engine::Rigidbody*>& bodies, const std::vector<engine::Vector3>& pos,
                 const std::vector<engine::Quaternion>& rot);
// Every piece made dynamic and pushed by a blast of kBurstForce with no range limit, centred
// on the vehicle's forward axis through `centre`, a random distance in [-1, 1] along it (one
// draw per piece).
void BurstPieces(const std::vector<engine::Rigidbody*>& bodies, const engine::Vector3& centre,
                 const engine::Vector3& forward, engine::Random& random);

// The damage stages after a hit that did not kill: below the first share of health the first
// effect shows, below the second the second one (both may come with one hit). True when the
// second stage was reached by this hit.
bool DamageStages(const Enemy& vehicle, bool& firstDeath, bool& secondDeath, engine::GameObject* expFxObj,
                  engine::GameObject* expFxObj1);

// Attaches the enemy weapon class registered as className to obj and loads it with the
// projectile kind and bullet row; null (and nothing attached) when the class is unknown.
WeaponBase* AddWeapon(engine::GameObject& obj, std::string_view className, E_ProjectileType projectile, int bulletId);

// The camera's short shake of a heavy blast.
void ShakeCamera();

constexpr float kBurstForce = 300.0f;

}  // namespace vehicle_parts
