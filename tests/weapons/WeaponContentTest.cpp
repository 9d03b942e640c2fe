// The shipped projectile and muzzle-flash content: every template a gun row, an enemy kind or
// a monster's resource can ask for exists and carries the class its weapon relies on, and
// the trigger relays and colliders sit where the projectiles expect them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/resources/Resources.h"
#include "tables/CsvUtils.h"
#include "tests/weapons/WeaponFixture.h"
#include "util/ObjectLayer.h"
#include "weapons/PathProjectile.h"
#include "weapons/PlayerGrenade.h"
#include "weapons/PlayerRocket.h"
#include "weapons/ProjectileExplorer.h"
#include "weapons/ProjectileGrenade.h"
#include "weapons/ProjectileRocketPlayer.h"
#include "weapons/WeaponPlayer.h"

namespace weapons_test {
namespace {

using _Scripts::CsvDataUtil::CsvUtils;

class Content : public WeaponFixture {
 protected:
  engine::GameObject* Load(const std::string& path) { return world.Service<engine::Resources>().LoadTemplate(path); }
  // The projectile class a gun's weapon needs from its template ("" for any straight flyer).
  static std::string ClassFor(int gunId) {
    const auto* gun = CsvUtils::GetGun(gunId);
    if (gun->type == 8) return "ProjectileGrenade";
    if (gun->type == 7) return "ProjectileRocketPlayer";
    if (gun->type == 6) return "ProjectileShotGun";
    if (gunId == 902) return "ProjectileSecondJeep";
    return "";
  }
  // The weapon of this gun spawns aimed (its projectile plans a path to the point).
  static bool SpawnsAimed(int gunId) {
    const auto* gun = CsvUtils::GetGun(gunId);
    if (gun->type == 8) return true;
    if (gun->type == 6 || gun->type == 7 || gunId == 503 || gunId == 901) return false;
    return WeaponPlayer::IsAimedBullet(gun->bullet);
  }
};

TEST_F(Content, EveryGunHasABulletTemplateWithTheClassItsWeaponNeeds) {
  for (int gunId : CsvUtils::GetGunIndex()) {
    const std::string path = "Projectile/ProjectileBullet" + std::to_string(gunId);
    engine::GameObject* tmpl = Load(path);
    ASSERT_NE(tmpl, nullptr) << path;
    auto* projectile = tmpl->GetComponent<Projectile>();
    ASSERT_NE(projectile, nullptr) << path;
    EXPECT_STRNE(projectile->TypeName(), "Projectile") << path << " flies nowhere";
    const std::string wanted = ClassFor(gunId);
    if (!wanted.empty()) {
      EXPECT_EQ(projectile->TypeName(), wanted) << path;
    }
    EXPECT_EQ(dynamic_cast<PathProjectile*>(projectile) != nullptr, SpawnsAimed(gunId)) << path;
  }
}

TEST_F(Content, EveryGunThePlayerHoldsHasItsMuzzleFlash) {
  for (int gunId : CsvUtils::GetGunIndex()) {
    const int type = CsvUtils::GetGun(gunId)->type;
    if (type == 8 || type == 9) continue;  // grenades and vehicle guns bring no flash of their own
    EXPECT_NE(Load("Fx/Fx_Fire" + std::to_string(gunId)), nullptr) << gunId;
  }
}

TEST_F(Content, EveryEnemyKindAndMonsterResourceHasItsProjectileTemplate) {
  std::vector<E_ProjectileType> kinds;
  for (int v = 1; v < 30; ++v) kinds.push_back(static_cast<E_ProjectileType>(v));
  for (int id : CsvUtils::GetMonsterKey())
    kinds.push_back(Projectile::GetProjectileTypeByRes(CsvUtils::GetMonster(id)->resources));
  for (E_ProjectileType kind : kinds) {
    EXPECT_GT(ProjectileManager::EnemyCacheSize(kind), 0) << ProjectileTypeName(kind);
    const std::string path = ProjectileManager::TemplatePath(kind);
    engine::GameObject* tmpl = Load(path);
    ASSERT_NE(tmpl, nullptr) << path;
    EXPECT_NE(tmpl->GetComponent<Projectile>(), nullptr) << path;
  }
  EXPECT_NE(Load("Projectile/ProjectileExplorer")->GetComponent<ProjectileExplorer>(), nullptr);
}

TEST_F(Content, RocketsAndGrenadesCarryATriggerRelayThatFindsItsProjectile) {
  for (int gunId : CsvUtils::GetGunIndex()) {
    const int type = CsvUtils::GetGun(gunId)->type;
    if (type != 7 && type != 8) continue;
    engine::GameObject* tmpl = Load("Projectile/ProjectileBullet" + std::to_string(gunId));
    engine::GameObject* obj = engine::Instantiate(*tmpl);
    auto* trigger = obj->GetComponentInChildren<engine::Collider>(true);
    ASSERT_NE(trigger, nullptr) << gunId;
    EXPECT_TRUE(trigger->isTrigger()) << gunId;
    if (type == 7) {
      auto* relay = trigger->gameObject().GetComponent<PlayerRocket>();
      ASSERT_NE(relay, nullptr) << gunId;
      EXPECT_EQ(relay->cachedProjectile, obj->GetComponent<ProjectileRocketPlayer>());
      auto* rocket = obj->GetComponent<ProjectileRocketPlayer>();
      ASSERT_NE(rocket->rocketObj, nullptr);
      ASSERT_NE(rocket->fxObj, nullptr);
      EXPECT_FALSE(rocket->fxObj->activeSelf()) << "the blast waits for the burst";
      EXPECT_TRUE(trigger->transform().IsChildOf(rocket->rocketObj->transform()))
          << "the relay goes quiet with the rocket model once it burst";
    } else {
      auto* relay = trigger->gameObject().GetComponent<PlayerGrenade>();
      ASSERT_NE(relay, nullptr) << gunId;
      EXPECT_EQ(relay->cachedProjectile, obj->GetComponent<ProjectileGrenade>());
    }
  }
}

TEST_F(Content, PlayerProjectilesKeepTheirCollidersOutOfEveryRay) {
  // A player projectile's collider on a ray-cast layer would be hit by the other bullets.
  for (int gunId : CsvUtils::GetGunIndex()) {
    engine::GameObject* tmpl = Load("Projectile/ProjectileBullet" + std::to_string(gunId));
    std::vector<engine::Collider*> colliders;
    tmpl->GetComponentsInChildren(colliders, true);
    for (engine::Collider* c : colliders) {
      EXPECT_TRUE(c->isTrigger()) << gunId;
      EXPECT_EQ(c->gameObject().layer(), ObjectLayer::IgnoreRayCast) << gunId;
    }
  }
}

}  // namespace
}  // namespace weapons_test
