/*
 * Builds the world the weapon tests share: weapon types first, then one projectile pool that the
 * game manager also points to.
 */
#include "tests/weapons/WeaponFixture.h"

#include "engine/physics/Physics.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "weapons/WeaponTypes.h"

namespace weapons_test {

void WeaponFixture::SetUp() {
  fx_test::GameFixture::SetUp();
  RegisterWeaponTypes();
  engine::ComponentRegistry::Register<ScriptedShot>("ScriptedShot");
  // Init is left to the test, so that ScriptTemplate can swap templates first.
  pool = managerObject->AddComponent<ProjectileManager>();
  gm->projectileManager = pool;
}

void WeaponFixture::ScriptTemplate(const std::string& path) {
  // "Projectile/ProjectileBullet101" gives "ProjectileBullet101". Without a slash, npos + 1 wraps
  // to 0 and the whole path is the name.
  const std::string name = path.substr(path.find('/') + 1);
  world.Service<engine::Resources>().LoadTemplateFromText(
      path, R"({"name": ")" + name + R"(", "components": [{"type": "ScriptedShot"}]})");
}

void WeaponFixture::PhysicsStep() {
  engine::Physics::Current().SyncTransforms();
  pool->FixedUpdate();
}

engine::GameObject* WeaponFixture::GunModel(const engine::Vector3& at, const engine::Vector3& muzzleLocal) {
  engine::GameObject* gun = world.CreateObject("gun");
  gun->transform().SetPosition(at);
  engine::GameObject* shoot = world.CreateObject("Shoot", &gun->transform());
  shoot->transform().SetLocalPosition(muzzleLocal);
  world.CreateObject("FireRoot", &gun->transform());
  return gun;
}

}  // namespace weapons_test
