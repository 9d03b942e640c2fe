/*
 * Ties each concrete projectile and weapon class listed here to a text name in the component
 * registry, so that data can ask for a component by name. The function has to run before a
 * template or scene that uses one of these names is loaded.
 */
#include "weapons/WeaponTypes.h"

#include "engine/resources/ComponentRegistry.h"
#include "weapons/PlayerGrenade.h"
#include "weapons/PlayerRocket.h"
#include "weapons/Projectile.h"
#include "weapons/ProjectileBullet.h"
#include "weapons/ProjectileBullet304.h"
#include "weapons/ProjectileExplorer.h"
#include "weapons/ProjectileFire.h"
#include "weapons/ProjectileGrenade.h"
#include "weapons/ProjectileLight.h"
#include "weapons/ProjectileManager.h"
#include "weapons/ProjectileRocketPlayer.h"
#include "weapons/ProjectileSecondJeep.h"
#include "weapons/ProjectileShotGun.h"
#include "weapons/WeaponFirstJeep.h"
#include "weapons/WeaponGatling.h"
#include "weapons/WeaponGrenade.h"
#include "weapons/WeaponJumpGun.h"
#include "weapons/WeaponPlayer.h"
#include "weapons/WeaponRocket.h"
#include "weapons/WeaponShotGun.h"

void RegisterWeaponTypes() {
  using engine::ComponentRegistry;
  // The name is a separate string, so renaming a class leaves it unchanged, while editing the
  // string breaks the templates and scene files that still use the old one. A new component needs
  // its own line here as well as its include.
  ComponentRegistry::Register<ProjectileManager>("ProjectileManager");
  ComponentRegistry::Register<Projectile>("Projectile");
  ComponentRegistry::Register<ProjectileBullet>("ProjectileBullet");
  ComponentRegistry::Register<ProjectileShotGun>("ProjectileShotGun");
  ComponentRegistry::Register<ProjectileSecondJeep>("ProjectileSecondJeep");
  // The one entry here that also passes a ReadFields function; the others register with just a
  // type and a name.
  ComponentRegistry::Register<ProjectileRocketPlayer>("ProjectileRocketPlayer", &ProjectileRocketPlayer::ReadFields);
  ComponentRegistry::Register<ProjectileBullet304>("ProjectileBullet304");
  ComponentRegistry::Register<ProjectileLight>("ProjectileLight");
  ComponentRegistry::Register<ProjectileGrenade>("ProjectileGrenade");
  ComponentRegistry::Register<ProjectileFire>("ProjectileFire");
  ComponentRegistry::Register<ProjectileExplorer>("ProjectileExplorer");
  ComponentRegistry::Register<PlayerRocket>("PlayerRocket");
  ComponentRegistry::Register<PlayerGrenade>("PlayerGrenade");
  ComponentRegistry::Register<WeaponPlayer>("WeaponPlayer");
  ComponentRegistry::Register<WeaponShotGun>("WeaponShotGun");
  ComponentRegistry::Register<WeaponGatling>("WeaponGatling");
  ComponentRegistry::Register<WeaponRocket>("WeaponRocket");
  ComponentRegistry::Register<WeaponGrenade>("WeaponGrenade");
  ComponentRegistry::Register<WeaponFirstJeep>("WeaponFirstJeep");
  ComponentRegistry::Register<WeaponJumpGun>("WeaponJumpGun");
}
