/*
 * Chooses a weapon class and adds it to an object. For the player a gun table row decides, and the
 * weapon is initialised here. For an enemy the resource name leads through a fixed table to a
 * class name, which the component registry turns into a component.
 */
#include "weapons/WeaponFactory.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "tables/CsvUtils.h"
#include "util/HelpUtil.h"
#include "weapons/WeaponFirstJeep.h"
#include "weapons/WeaponGatling.h"
#include "weapons/WeaponGrenade.h"
#include "weapons/WeaponPlayer.h"
#include "weapons/WeaponRocket.h"
#include "weapons/WeaponShotGun.h"

using _Scripts::CsvDataUtil::CsvUtils;

namespace {

// The first match wins and WeaponPlayer is the default, for guns with neither a type from 6 to 8
// nor the id 503 or 901.
WeaponBase* AttachPlayerClass(const _Scripts::CsvData::Gun& gun, engine::GameObject& obj) {
  // Kinds are tested before ids: a shotgun with the gatling's id is still a shotgun.
  if (gun.type == 8) return obj.AddComponent<WeaponGrenade>();
  if (gun.type == 7) return obj.AddComponent<WeaponRocket>();
  if (gun.type == 6) return obj.AddComponent<WeaponShotGun>();
  if (gun.id == 503) return obj.AddComponent<WeaponGatling>();
  if (gun.id == 901) return obj.AddComponent<WeaponFirstJeep>();
  return obj.AddComponent<WeaponPlayer>();
}

}  // namespace

WeaponBase* WeaponFactory::AddPlayerWeapon(int gunId, engine::GameObject* obj, engine::GameObject* gunObj) {
  const auto* gun = CsvUtils::GetGun(gunId);
  // Tested before anything is attached, so a failed call leaves obj unchanged.
  if (!gun || !obj) return nullptr;
  WeaponBase* weapon = AttachPlayerClass(*gun, *obj);
  // A null gunObj makes Initialize look for the muzzle and flash on the weapon's own object
  // instead.
  weapon->Initialize(GunProjectileType(gunId), gun->bullet, gunObj ? &gunObj->transform() : nullptr);
  if (gun->type == 7) {
    if (auto* rocket = dynamic_cast<WeaponRocket*>(weapon))
      rocket->fakeBullet = gunObj ? HelpUtil::FindHideChildGameObject(gunObj, "Qiang14_1") : nullptr;
  }
  // Set after Initialize, so code run by Initialize cannot rely on it.
  weapon->isPlayer = true;
  return weapon;
}

std::string_view WeaponFactory::EnemyWeaponClass(std::string_view res) {
  struct Entry {
    std::string_view res;
    std::string_view weapon;
  };
  // Whole names are compared: "enemy2_2" gives WeaponFire1, while a name that merely starts like
  // an entry gives an empty view. The views point at string literals, so they outlive the call.
  static constexpr Entry kTable[] = {
      {"enemy0", "WeaponEnemy"},  {"enemy0_1", "WeaponEnemy"},  {"enemy0_2", "WeaponEnemy"},
      {"enemy1", "WeaponEnemy"},  {"enemy1_1", "WeaponEnemy"},  {"enemy1_2", "WeaponEnemy"},
      {"enemy2", "WeaponEnemy"},  {"enemy2_1", "WeaponEnemy"},  {"enemy2_2", "WeaponFire1"},
      {"enemy3", "WeaponRocket"}, {"enemy3_1", "WeaponRocket"}, {"enemy3_2", "WeaponRocket"},
  };
  for (const Entry& e : kTable)
    if (e.res == res) return e.weapon;
  return {};
}

WeaponBase* WeaponFactory::AddEnemyWeapon(engine::GameObject* obj, std::string_view res) {
  const std::string_view name = EnemyWeaponClass(res);
  if (name.empty() || !obj) return nullptr;
  const engine::ComponentType* type = engine::ComponentRegistry::Find(name);
  if (!type || !type->add) return nullptr;
  engine::Component* added = type->add(*obj);
  // The registry hands back a plain component, so its kind is known only after it has been added.
  auto* weapon = dynamic_cast<WeaponBase*>(added);
  if (!weapon && added) obj->world().Destroy(added);  // a registry entry of the wrong kind
  return weapon;
}
