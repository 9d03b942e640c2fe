/*
 * Enters the enemy weapons, the shootable box and the enemy projectiles in the component registry,
 * each under its class name. A name can only be found once it is registered, so this has to run
 * before the first template or weapon that uses one is built.
 */
#include "weapons/EnemyWeaponTypes.h"

#include "engine/resources/ComponentRegistry.h"
#include "weapons/EnemyProjectileBox.h"
#include "weapons/ProjectileBossFire.h"
#include "weapons/ProjectileBossGrenade.h"
#include "weapons/ProjectileEnemy.h"
#include "weapons/ProjectileEnemyBossMan.h"
#include "weapons/ProjectileFire1.h"
#include "weapons/ProjectileRocket.h"
#include "weapons/WeaponBoss2.h"
#include "weapons/WeaponBossGrenade.h"
#include "weapons/WeaponBossRocket.h"
#include "weapons/WeaponEnemy.h"
#include "weapons/WeaponEnemyBossMan.h"
#include "weapons/WeaponEnemyFirstJeep.h"
#include "weapons/WeaponFire1.h"

void RegisterEnemyWeaponTypes() {
  using engine::ComponentRegistry;
  // The string is the lookup key and is separate from the class argument, so the compiler does not
  // notice when a renamed class and its key drift apart.
  ComponentRegistry::Register<WeaponEnemy>("WeaponEnemy");
  ComponentRegistry::Register<WeaponEnemyBossMan>("WeaponEnemyBossMan");
  ComponentRegistry::Register<WeaponEnemyFirstJeep>("WeaponEnemyFirstJeep");
  ComponentRegistry::Register<WeaponBoss2>("WeaponBoss2");
  ComponentRegistry::Register<WeaponBossGrenade>("WeaponBossGrenade");
  ComponentRegistry::Register<WeaponBossRocket>("WeaponBossRocket");
  ComponentRegistry::Register<WeaponFire1>("WeaponFire1");
  ComponentRegistry::Register<EnemyProjectileBox>("EnemyProjectileBox");
  ComponentRegistry::Register<ProjectileEnemy>("ProjectileEnemy");
  ComponentRegistry::Register<ProjectileEnemyBossMan>("ProjectileEnemyBossMan");
  ComponentRegistry::Register<ProjectileFire1>("ProjectileFire1");
  ComponentRegistry::Register<ProjectileBossGrenade>("ProjectileBossGrenade");
  ComponentRegistry::Register<ProjectileBossFire>("ProjectileBossFire");
  // Only this entry passes a second argument, the class's own ReadFields function. The other calls
  // show that it can be left out, so losing it would go unnoticed at compile time.
  ComponentRegistry::Register<ProjectileRocket>("ProjectileRocket", &ProjectileRocket::ReadFields);
}
