#pragma once
// Attaches the right weapon class to an object: to the player's gun holder by the gun's
// table row, to an enemy by its resource name. Stateless.
//
// Enemy weapon classes are created through the component registry by class name
// ("WeaponEnemy", "WeaponFire1", "WeaponRocket"), so a class serves here as soon as it is
// registered; a name whose class is not registered attaches nothing.

#include <string_view>

namespace engine {
class GameObject;
}
class WeaponBase;

class WeaponFactory {
 public:
  // Attaches and initialises the player's weapon for gunId on obj, with the muzzle and flash
  // of the gun model gunObj. Null when the gun row is missing.
  static WeaponBase* AddPlayerWeapon(int gunId, engine::GameObject* obj, engine::GameObject* gunObj);
  // Attaches the weapon class of the enemy resource res (exact, case-sensitive) to obj, or
  // nothing for any other name. The caller initialises it.
  static WeaponBase* AddEnemyWeapon(engine::GameObject* obj, std::string_view res);
  // The class name AddEnemyWeapon attaches for res, or "" for none.
  static std::string_view EnemyWeaponClass(std::string_view res);
};
