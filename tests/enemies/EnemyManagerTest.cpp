// The enemy registry and pools on the shipped content: pool sizes and sharing by level
// variants, area damage, aim-target selection and returning everything.

#include <algorithm>

#include "engine/core/GameObject.h"
#include "player/Player.h"
#include "player/ResourceCache.h"
#include "tables/CsvUtils.h"
#include "tests/enemies/EnemyFixture.h"

namespace enemy_test {
namespace {

using _Scripts::CsvDataUtil::CsvUtils;

class Registry : public EnemyFixture {};

TEST_F(Registry, PoolsAreSizedByKindAndVariantsShareTheirBaseRowsPool) {
  Boot(31);
  struct Case {
    int id;
    size_t size;
  };
  for (const Case& c : {Case{101, 6}, Case{301, 6}, Case{131, 6}, Case{211, 2}, Case{100, 2}, Case{141, 1},
                        Case{441, 1}, Case{601, 1}, Case{1001, 1}}) {
    ASSERT_NE(manager->PreparePool(c.id), nullptr) << c.id;
    ASSERT_EQ(manager->enemyCache.count(c.id), 1u) << c.id;
    EXPECT_EQ(manager->enemyCache.at(c.id)->freeObjects().size(), c.size) << c.id;
  }
  for (int variant : {102, 103, 212, 413}) {
    EXPECT_EQ(manager->PreparePool(variant), manager->CacheFor(variant)) << variant;
    EXPECT_EQ(manager->enemyCache.count(variant), 0u) << variant;
  }

  // At level 31 a wave's 101 becomes the 102 row, taken from and returned to 101's pool.
  ResourceCache* pool = manager->CacheFor(101);
  EXPECT_EQ(manager->CacheFor(102), pool);
  Enemy* e = Spawn(102);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->blackBoard->monsterId, 102);
  EXPECT_EQ(pool->itemsInScene().size(), 1u);
  e->OnProjectileHit(Player401(), false);
  StepSeconds(2.1f);
  EXPECT_EQ(pool->itemsInScene().size(), 0u);
  EXPECT_EQ(pool->freeObjects().size(), 6u);
  EXPECT_FALSE(log.Contains("data error"));
}

TEST_F(Registry, AnEmptyPoolGrowsAndAResetReusesTheEnemyClass) {
  Boot();
  std::vector<Enemy*> seven;
  for (int i = 0; i < 7; ++i) seven.push_back(Spawn(101));
  EXPECT_EQ(manager->enemyList.size(), 7u);
  Enemy* first = seven[0];
  AIControl* control = first->control;
  first->ReturnObj();
  Enemy* again = nullptr;
  for (int i = 0; i < 20 && again != first; ++i) again = Spawn(101);
  ASSERT_EQ(again, first);
  EXPECT_EQ(again->control, control);  // one class and one machine per object, for good
  std::vector<Enemy*> classes;
  again->gameObject().GetComponents(classes);
  EXPECT_EQ(classes.size(), 1u);
}

TEST_F(Registry, AreaDamageHitsEveryLivingEnemyInRangeButNotTransports) {
  Boot();
  Enemy* a = Spawn(101, {0, 0, 20});
  Enemy* b = Spawn(101, {2, 0, 20});
  Enemy* c = Spawn(201, {0, 0, 22});
  Enemy* car = Spawn(601, {1, 0, 21});
  Enemy* copter = Spawn(801, {1, 0, 20});
  Enemy* far = Spawn(101, {10, 0, 20});
  Enemy* rim = Spawn(101, {4, 0, 20});  // exactly at the radius: outside
  // Soldiers stand on the navigation mesh, a little above the points: the blast centre is
  // taken at their height so the rim is exactly 3 m away.
  const engine::Vector3 centre{1, rim->transform().position().y, 20};
  ASSERT_EQ(engine::math::Distance(rim->transform().position(), centre), 3.0f);
  manager->CheckEnemy(Bullet(), centre, 3.0f);
  EXPECT_EQ(a->blackBoard->hp, 70);  // full damage, never doubled as a head shot
  EXPECT_EQ(b->blackBoard->hp, 70);
  EXPECT_EQ(c->blackBoard->hp, 60);
  EXPECT_EQ(car->blackBoard->hp, car->blackBoard->maxhp);
  EXPECT_EQ(copter->blackBoard->hp, copter->blackBoard->maxhp);
  EXPECT_EQ(far->blackBoard->hp, 100);
  EXPECT_EQ(rim->blackBoard->hp, 100);
  for (const auto& shown : shownDamage) EXPECT_FALSE(shown.second);

  // A blast kills with the explosion's death; the dead are not hit again.
  manager->CheckEnemy(Blast(), centre, 3.0f);
  EXPECT_TRUE(a->blackBoard->isDeath);
  EXPECT_EQ(a->blackBoard->deathIndex, 1);
  const int hp = a->blackBoard->hp;
  manager->CheckEnemy(Blast(), centre, 3.0f);
  EXPECT_EQ(a->blackBoard->hp, hp);
}

TEST_F(Registry, AimTargetStaysFiveSecondsAndRocketMenComeFirst) {
  Boot();
  E_EnemyType type = E_EnemyType::Max;
  EXPECT_EQ(manager->GetAttackEnemy(type), engine::Vector3(0, 0, 0));
  EXPECT_EQ(type, E_EnemyType::None);

  Enemy* s1 = Spawn(101, {-5, 0, 20});
  Enemy* s2 = Spawn(201, {5, 0, 20});
  Spawn(601, {0, 0, 30});  // transports are never picked
  const engine::Vector3 first = manager->GetAttackEnemy(type);
  Enemy* target = manager->preEnemy;
  ASSERT_TRUE(target == s1 || target == s2);
  EXPECT_EQ(first, target->transform().position());
  StepSeconds(2);
  // The same enemy, wherever his walk has taken him.
  EXPECT_EQ(manager->GetAttackEnemy(type), target->transform().position());
  EXPECT_EQ(manager->preEnemy, target);

  // The target dies: another is chosen at once.
  target->OnProjectileHit(Player401(), false);
  manager->GetAttackEnemy(type);
  Enemy* other = target == s1 ? s2 : s1;
  EXPECT_EQ(manager->preEnemy, other);

  // A rocket man takes over as soon as a new target is picked.
  Enemy* rocket = Spawn(401, {0, 0, 25});
  EXPECT_EQ(manager->preEnemy, other);  // still within its five seconds
  StepSeconds(5.1f);
  EXPECT_EQ(manager->GetAttackEnemy(type), rocket->transform().position());
  EXPECT_EQ(type, E_EnemyType::Rocket);
}

TEST_F(Registry, ChangingTargetPicksTheLastCandidateOnTheRequestedSide) {
  Boot();
  engine::Transform& model = gm->player->modelObj->transform();
  model.SetPosition(engine::Vector3{0, 0, 0});
  Enemy* centre = Spawn(101, {0, 0, 20});
  Enemy* left1 = Spawn(101, {-4, 0, 20});
  Enemy* right1 = Spawn(101, {4, 0, 20});
  Enemy* left2 = Spawn(101, {-8, 0, 20});
  Enemy* right2 = Spawn(101, {8, 0, 20});
  manager->preEnemy = centre;
  // Seen from above with +z ahead, the cross product's y is positive towards -x.
  const bool leftIsRight = HelpUtil::isRight(engine::Vector3{0, 0, 20}, engine::Vector3{-4, 0, 20});
  manager->ChangeAttackEnemy(false);
  EXPECT_EQ(manager->preEnemy, leftIsRight ? left2 : right2);
  manager->preEnemy = centre;
  manager->ChangeAttackEnemy(true);
  EXPECT_EQ(manager->preEnemy, leftIsRight ? right2 : left2);
  (void)left1;
  (void)right1;

  // No change from a rocket man.
  Enemy* rocket = Spawn(401, {0, 0, 30});
  manager->preEnemy = rocket;
  manager->ChangeAttackEnemy(true);
  EXPECT_EQ(manager->preEnemy, rocket);
}

TEST_F(Registry, ReturnAllEmptiesTheRegistryEvenOfBossesThatStay) {
  Boot();
  Enemy* boss = Spawn(1001);
  Enemy* soldier = Spawn(101);
  boss->blackBoard->hp = 1;
  boss->OnProjectileHit(Bullet(), false);
  StepSeconds(2.5f);
  ASSERT_TRUE(boss->gameObject().activeSelf());
  ASSERT_EQ(manager->enemyList.size(), 2u);
  manager->ReturnAll();
  EXPECT_TRUE(manager->enemyList.empty());
  EXPECT_FALSE(boss->gameObject().activeSelf());
  EXPECT_FALSE(soldier->gameObject().activeSelf());
  EXPECT_TRUE(manager->CacheFor(1001)->itemsInScene().empty());
  EXPECT_TRUE(manager->CacheFor(101)->itemsInScene().empty());

  // A death just before leaving is not counted into the next level.
  const int kills = gm->modeManager->killNum;
  Enemy* late = Spawn(101);
  late->OnProjectileHit(Player401(), false);
  manager->ReturnAll();
  StepSeconds(2.5f);
  EXPECT_EQ(gm->modeManager->killNum, kills);
  EXPECT_FALSE(late->gameObject().activeSelf());
}

}  // namespace
}  // namespace enemy_test
