// The projectile pool: its caches and their sizes, the spawn and return error lines, growth
// in batches, refused double returns, the move-and-retire pass of a physics step and Reset.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "level/ModeStateHooks.h"
#include "tables/CsvUtils.h"
#include "tests/weapons/WeaponFixture.h"
#include "weapons/ProjectileCacheEx.h"

namespace weapons_test {
namespace {

using T = E_ProjectileType;
using _Scripts::CsvDataUtil::CsvUtils;

// Spawns and returns projectiles directly on the pool, then compares its two places for them: the
// active list and the free list of each kind. ScriptedShot records what the pool does to it and
// finishes when a test tells it to.
class Pool : public WeaponFixture {
 protected:
  // The pool built over the shipped templates, with gun 101's bullets scripted.
  void Build() {
    // The templates are scripted before Init, because Init already fills the caches with
    // projectiles made from them.
    ScriptTemplate("Projectile/ProjectileBullet101");
    ScriptTemplate("Projectile/ProjectileMissile");
    ScriptTemplate("Projectile/ProjectileBoss1_1");
    pool->Init();
  }
  // Gives null when the spawn fails or when the kind's template is not one of those scripted in
  // Build.
  ScriptedShot* Shot(T kind = T::Bullet101, engine::Vector3 dir = {0, 0, 1}) {
    return dynamic_cast<ScriptedShot*>(pool->SpawnProjectile(kind, {0, 1, 0}, dir, 1101, false));
  }
  // Counts the hidden projectiles waiting for use, not those in flight. The kind must have a
  // cache, as at() throws otherwise.
  size_t Free(T kind) { return pool->CacheOfProjectiles.at(kind)->cache().freeObjects().size(); }
};

TEST_F(Pool, InitBuildsOneCachePerGunAndEachEnemyKindWithItsSizeAllHiddenUnderTheRoot) {
  pool->Init();
  for (int gunId : CsvUtils::GetGunIndex()) {
    ASSERT_TRUE(pool->CacheOfProjectiles.count(GunProjectileType(gunId))) << gunId;
    EXPECT_EQ(Free(GunProjectileType(gunId)), 20u) << gunId;
  }
  struct Case {
    T kind;
    size_t size;
  };
  for (const Case& c :
       {Case{T::Enemy0, 10}, Case{T::Boss0_1, 2}, Case{T::Boss0_2, 2}, Case{T::EnemyJeep0, 20}, Case{T::Explorer, 2},
        Case{T::Missile, 4}, Case{T::Rocket_2, 4}, Case{T::Boss1_1, 10}, Case{T::Fire_2, 10}, Case{T::Boss2_2, 10}}) {
    ASSERT_TRUE(pool->CacheOfProjectiles.count(c.kind)) << ProjectileTypeName(c.kind);
    EXPECT_EQ(Free(c.kind), c.size) << ProjectileTypeName(c.kind);
  }
  // The total catches a kind that gained or lost its cache without being in the list above, which
  // names only ten of the 29 kinds that are not guns.
  EXPECT_EQ(pool->CacheOfProjectiles.size(), CsvUtils::GetGunIndex().size() + 29);
  for (auto& [kind, cache] : pool->CacheOfProjectiles)
    for (engine::GameObject* o : cache->cache().freeObjects()) {
      EXPECT_FALSE(o->activeSelf()) << o->name();
      EXPECT_EQ(o->transform().parent(), &projectileRoot->transform()) << o->name();
      EXPECT_NE(o->GetComponent<Projectile>(), nullptr) << o->name();
    }
  // Checked last, so a warning from any part of Init fails the test.
  EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 0) << "every kind's template is shipped";
}

TEST_F(Pool, SpawnFailuresLogTheirLineAndSpawnNothing) {
  Build();
  // The key stays in the map with a null cache, which is a different case from a kind the map does
  // not know.
  pool->CacheOfProjectiles[T::Boss2_2].reset();  // an entry without a cache
  pool->CacheOfProjectiles[GunProjectileType(304)] =
      std::make_unique<ProjectileCacheEx>("Projectile/NoSuchTemplate", GunProjectileType(304), 1);
  struct Case {
    T kind;
    std::string line;
  };
  // The three cases fail one stage later each time: no entry for the kind, an entry without a
  // cache, and a cache that cannot make an object because its template does not exist.
  for (const Case& c : {Case{static_cast<T>(999), "ProjectileFactory: unknown type 999"},
                        Case{T::Boss2_2, "ProjectileFactory: For this type Boss2_2 we don't have resource"},
                        Case{GunProjectileType(304), "ProjectileFactory: Can't create projectile for type 304"}}) {
    // Cleared for each case, so the line found below must come from this spawn.
    log.Clear();
    EXPECT_EQ(pool->SpawnProjectile(c.kind, {0, 0, 0}, {0, 0, 1}, 1101, false), nullptr) << c.line;
    EXPECT_TRUE(log.Contains(c.line)) << c.line;
  }
  EXPECT_TRUE(pool->ActiveProjectiles.empty());
}

TEST_F(Pool, AStraightSpawnGetsAUnitHeadingAndAnAimedOneItsTargetUnchanged) {
  Build();
  // The heading has length 2 on purpose: it has to arrive as (0, 0, 1).
  ScriptedShot* straight = Shot(T::Bullet101, {0, 0, 2});
  ASSERT_NE(straight, nullptr);
  EXPECT_EQ(straight->initDir, engine::Vector3(0, 0, 1));
  EXPECT_EQ(straight->ProjectileType(), T::Bullet101);
  EXPECT_TRUE(straight->gameObject().activeSelf());
  EXPECT_EQ(straight->transform().position(), engine::Vector3(0, 1, 0));
  EXPECT_FLOAT_EQ(straight->Speed, CsvUtils::GetBullet(1101)->speed);
  // The target is 13 units from the origin, so scaling it to a unit vector, as for a straight
  // shot, would be noticed at once.
  auto* aimed = dynamic_cast<ScriptedShot*>(pool->SpawnProjectile(T::Bullet101, {0, 1, 0}, {3, 4, 12}, 1101, true));
  ASSERT_NE(aimed, nullptr);
  EXPECT_EQ(aimed->initDir, engine::Vector3(3, 4, 12));
  // The active list keeps the order of spawning.
  EXPECT_EQ(pool->ActiveProjectiles, (std::vector<Projectile*>{straight, aimed}));
}

TEST_F(Pool, ACacheGrowsByTwentyWhenItsTwentyFirstAndFortyFirstBulletsFly) {
  Build();
  for (int i = 0; i < 20; ++i) Shot();
  EXPECT_EQ(Free(T::Bullet101), 0u);
  Shot();
  EXPECT_EQ(Free(T::Bullet101), 19u) << "the 21st made a batch of 20 and took one";
  // One of the second batch is already flying, so nineteen more use it up. The 41st bullet then
  // brings the third batch and leaves 19 free again.
  for (int i = 0; i < 19; ++i) Shot();
  EXPECT_EQ(Free(T::Bullet101), 0u);
  Shot();
  EXPECT_EQ(Free(T::Bullet101), 19u);
  EXPECT_EQ(pool->ActiveProjectiles.size(), 41u);
}

TEST_F(Pool, ASecondReturnOfOneProjectileIsRefusedAndANullOneLogged) {
  Build();
  ScriptedShot* shot = Shot();
  pool->ReturnProjectile(shot);
  EXPECT_FALSE(shot->gameObject().activeSelf());
  EXPECT_EQ(Free(T::Bullet101), 20u);
  log.Clear();
  // If the same projectile were listed twice, two later shots could be handed one object.
  pool->ReturnProjectile(shot);
  EXPECT_EQ(Free(T::Bullet101), 20u) << "listed once";
  EXPECT_TRUE(log.ContainsSubstring("is already in Free list"));
  pool->ReturnProjectile(nullptr);
  EXPECT_TRUE(log.Contains("ProjectileFactory: sombody is trying return null object to cache"));
}

TEST_F(Pool, AProjectileThatFinishesInItsUpdateIsHiddenAndFreeAtTheEndOfThatStep) {
  Build();
  ScriptedShot* a = Shot();
  ScriptedShot* b = Shot();
  ScriptedShot* c = Shot();
  ScriptedShot* d = Shot();
  // finishAfter is the number of updates after which the shot reports its end. Two neighbours
  // ending together would expose a pass that skips the next entry after removing one.
  b->finishAfter = 1;  // b and c sit side by side in the list
  c->finishAfter = 1;
  d->finishAfter = 2;
  PhysicsStep();
  EXPECT_EQ(pool->ActiveProjectiles, (std::vector<Projectile*>{a, d})) << "the others keep their order";
  for (ScriptedShot* gone : {b, c}) {
    EXPECT_FALSE(gone->gameObject().activeSelf());
    EXPECT_EQ(gone->deinits, 1);
  }
  // Of the 20 in the cache four were taken and two came back.
  EXPECT_EQ(Free(T::Bullet101), 18u);
  PhysicsStep();
  EXPECT_EQ(pool->ActiveProjectiles, (std::vector<Projectile*>{a}));
  // One update for each step, even though its neighbours were removed in the first one.
  EXPECT_EQ(a->updates, 2);
}

TEST_F(Pool, AProjectileAlreadyFinishedIsNotMovedAgainButLeaves) {
  Build();
  ScriptedShot* shot = Shot();
  // The shot is over before the pass first sees it, so the pass has to check for the end before
  // moving it and still retire it.
  shot->Timer = 6;  // past the five-second lifetime
  PhysicsStep();
  EXPECT_EQ(shot->updates, 0);
  EXPECT_TRUE(pool->ActiveProjectiles.empty());
}

TEST_F(Pool, ResetEndsEveryFlightAndCanRunAgain) {
  Build();
  std::vector<ScriptedShot*> shots;
  // Twenty-five shots force a second batch, so all 40 must be free after the reset and not just
  // the first 20.
  for (int i = 0; i < 25; ++i) shots.push_back(Shot());
  pool->Reset();
  EXPECT_TRUE(pool->ActiveProjectiles.empty());
  EXPECT_EQ(Free(T::Bullet101), 40u);
  for (ScriptedShot* s : shots) {
    EXPECT_FALSE(s->gameObject().activeSelf());
    EXPECT_EQ(s->deinits, 2) << "de-initialised by the reset and again by the return";
  }
  log.Clear();
  // With nothing in flight a reset must change nothing. In particular it must not return the same
  // projectiles again, which would log a warning.
  pool->Reset();
  PhysicsStep();
  EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 0);
  EXPECT_EQ(Free(T::Bullet101), 40u);
}

TEST_F(Pool, AWonLevelEndsEveryFlightThroughTheWaveFlowsHook) {
  Build();
  for (int i = 0; i < 3; ++i) Shot();
  // Goes through the world's hook instead of calling Reset on the pool, so it also proves that the
  // hook has been connected. The hook is checked first because an empty one cannot be called.
  auto& reset = ModeStateHooks::Of(world).resetProjectiles;
  ASSERT_TRUE(reset);
  reset();
  EXPECT_TRUE(pool->ActiveProjectiles.empty());
  EXPECT_EQ(Free(T::Bullet101), 20u);
}

TEST_F(Pool, TheRocketHelperFollowsTheFirstFlyingMissileOrRocket) {
  Build();
  Shot();  // a bullet first: not a rocket
  ScriptedShot* first = Shot(T::Missile);
  ScriptedShot* second = Shot(T::Missile);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(pool->GetRocketBullet(), &first->transform());
  // No physics step runs, so the stopped missile is still in the active list. The helper has to
  // pass over it by its state.
  first->stopped = true;
  EXPECT_EQ(pool->GetRocketBullet(), &second->transform());
  second->stopped = true;
  // The bullet is still flying at this point, yet it is not offered in place of a rocket.
  EXPECT_EQ(pool->GetRocketBullet(), nullptr);
}

TEST_F(Pool, ABossRocketKnowsItsSideBeforeItsInitAndKeepsItsTarget) {
  Build();
  for (bool left : {true, false}) {
    auto* rocket = dynamic_cast<ScriptedShot*>(pool->SpawnBossRocket({0, 3, 0}, {4, 1, 20}, 2401, left));
    ASSERT_NE(rocket, nullptr);
    // leftAtInit holds the side as it was when the init ran. Setting the side after the spawn
    // would be too late for one of the two cases.
    EXPECT_EQ(rocket->leftAtInit, left);
    // The target arrives unscaled, as for any aimed spawn.
    EXPECT_EQ(rocket->initDir, engine::Vector3(4, 1, 20));
    EXPECT_EQ(rocket->ProjectileType(), T::Boss1_1);
  }
}

TEST(ProjectileKinds, EnemyResourcesNameTheirKindExactly) {
  struct Case {
    const char* res;
    T kind;
  };
  // Names must match in full and in case: enemy3 gives Rocket, but Enemy3 and enemy4 match nothing
  // and fall back to Enemy0.
  for (const Case& c : {Case{"enemy0", T::Enemy0}, Case{"enemy1_2", T::Enemy1_2}, Case{"enemy2", T::Fire},
                        Case{"enemy2_2", T::Fire_2}, Case{"enemy3", T::Rocket}, Case{"enemy3_1", T::Rocket_1},
                        Case{"enemy4", T::Enemy0}, Case{"Enemy3", T::Enemy0}, Case{"", T::Enemy0}})
    EXPECT_EQ(Projectile::GetProjectileTypeByRes(c.res), c.kind) << c.res;
}

TEST(ProjectileKinds, KindsAreWrittenByNameOrByNumberAndOnlyPlayerKindsHurtEnemies) {
  EXPECT_EQ(ProjectileTypeName(T::Boss1_1), "Boss1_1");
  EXPECT_EQ(ProjectileTypeName(T::Bullet903), "Bullet903");
  // This gun kind has no name of its own and is written as its number, while 903 above has one.
  EXPECT_EQ(ProjectileTypeName(GunProjectileType(304)), "304");
  EXPECT_EQ(ProjectileManager::TemplatePath(T::Explorer), "Projectile/ProjectileExplorer");
  EXPECT_EQ(ProjectileManager::TemplatePath(GunProjectileType(304)), "Projectile/ProjectileBullet304");
  struct Case {
    T kind;
    bool hurtsEnemies;
  };
  // The projectile belongs to no game object; only its kind matters here, so one is reused for all
  // cases.
  Projectile p;
  // Kinds made from gun ids count as the player's, and so does the barrel blast. T::Bullet does
  // not, in spite of its name.
  for (const Case& c : {Case{T::Explorer, true}, Case{GunProjectileType(101), true}, Case{GunProjectileType(100), true},
                        Case{T::Rocket, false}, Case{T::Boss2_3, false}, Case{T::Bullet, false}}) {
    p.SetProjectileType(c.kind);
    EXPECT_EQ(p.isPlayerHitType(), c.hurtsEnemies) << static_cast<int>(c.kind);
  }
}

}  // namespace
}  // namespace weapons_test
