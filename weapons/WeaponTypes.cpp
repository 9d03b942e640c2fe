#include "weapons/WeaponTypes.h"

#include "engine/resources/ComponentRegistry.h"
#include "weapons/EnemyWeaponTypes.h"
#include "weapons/Projectile.h"
#include "weapons/ProjectileManager.h"
#include "weapons/WeaponFirstJeep.h"
#include "weapons/WeaponGatling.h"
#include "weapons/WeaponGrenade.h"
#include "weapons/WeaponJumpGun.h"
#include "weapons/WeaponPlayer.h"
#include "weapons/WeaponRocket.h"
#include "weapons/WeaponShotGun.h"

void RegisterWeaponTypes() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<ProjectileManager>("ProjectileManager");
  ComponentRegistry::Register<Projectile>("Projectile");
  ComponentRegistry::Register<WeaponPlayer>("WeaponPlayer");
  ComponentRegistry::Register<WeaponShotGun>("WeaponShotGun");
  ComponentRegistry::Register<WeaponGatling>("WeaponGatling");
  ComponentRegistry::Register<WeaponRocket>("WeaponRocket");
  ComponentRegistry::Register<WeaponGrenade>("WeaponGrenade");
  ComponentRegistry::Register<WeaponFirstJeep>("WeaponFirstJeep");
  ComponentRegistry::Register<WeaponJumpGun>("WeaponJumpGun");
  RegisterEnemyWeaponTypes();
}
