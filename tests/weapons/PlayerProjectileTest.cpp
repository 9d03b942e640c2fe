// The player's projectiles in the shipped game scene against real enemies from the enemy
// pools: head and body boxes, holes and walls, dead enemies, pellets through a line of
// soldiers, explosions whose area damage reaches each enemy once, the barrel blast, and the
// hit message to cover, barrels and the player's hit box.

#include <gtest/gtest.h>

#include <vector>

#include "ai/AIControl.h"
#include "enemies/BumpEnter.h"
#include "engine/physics/Collider.h"
#include "fx/FxMananger.h"
#include "tests/enemies/EnemyFixture.h"
#include "util/ObjectLayer.h"
#include "weapons/ProjectileGrenade.h"
#include "weapons/ProjectileManager.h"
#include "weapons/ProjectileRocketPlayer.h"

namespace weapons_test {
namespace {

using engine::Vector3;
using T = E_ProjectileType;

// Counts the hit messages its object receives.
class HitRecorder : public engine::Component, public IProjectileHit {
 public:
  // Keeps each projectile in order of arrival, so comparing the whole vector checks who sent the
  // message and also how often it came.
  void OnProjectileHit(Projectile* projectile) override { hits.push_back(projectile); }
  std::vector<Projectile*> hits;
};

// Boots the scene, puts soldiers and blocks at chosen places, fires a gun's projectile through the
// pool and steps the world by hand. Results are read from enemy health, from active holes and from
// shownDamage, which comes from the base fixture.
class PlayerShots : public enemy_test::EnemyFixture {
 protected:
  // The pool is read from gm, so Boot has to run first. A fatal failure in SetUp makes GoogleTest
  // skip the test body, which is why the tests use pool without checking it again.
  void SetUp() override {
    EnemyFixture::SetUp();
    Boot();
    pool = gm->projectileManager;
    ASSERT_NE(pool, nullptr);
  }
  // A soldier standing still (no AI) with plenty of health, at pos in the enemy root.
  Enemy* Soldier(const Vector3& pos, int hp = 100000) {
    // The control is switched off so that he stays where the geometry of a test needs him. The
    // large hp lets him survive the hits, and a test reads the damage as 100000 minus what is
    // left.
    Enemy* e = Spawn(101, pos);
    if (e->control) e->control->SetEnabled(false);
    e->blackBoard->hp = hp;
    return e;
  }
  // Returns the first box whose isHead matches, or null when the enemy has none of that kind.
  BumpEnter* Box(Enemy* e, bool head) {
    std::vector<BumpEnter*> boxes;
    e->gameObject().GetComponentsInChildren(boxes);
    for (BumpEnter* b : boxes)
      if (b->isHead == head) return b;
    return nullptr;
  }
  // The default box is 0.2 thick around its centre, so its near face lies 0.1 before the given
  // point. The hole and step distances in the tests count on that.
  engine::GameObject* Block(const Vector3& at, int layer, const Vector3& size = {3, 3, 0.2f}) {
    engine::GameObject* o = world.CreateObject("block");
    o->SetLayer(layer);
    o->transform().SetPosition(at);
    o->AddComponent<engine::BoxCollider>()->SetSize(size);
    return o;
  }
  // The bullet id comes from the gun's table row, so gunId must exist in the table. With aimed
  // false the third argument is a heading, with aimed true it is the point to reach.
  Projectile* Fire(int gunId, const Vector3& from, const Vector3& dirOrTarget, bool aimed = false) {
    const int bullet = _Scripts::CsvDataUtil::CsvUtils::GetGun(gunId)->bullet;
    return pool->SpawnProjectile(GunProjectileType(gunId), from, dirOrTarget, bullet, aimed);
  }
  // The grenade test divides a flight time by the same 0.02 to get a number of frames, so the two
  // values must change together.
  void Steps(int n) { world.StepFrames(n, 0.02f); }
  // Looks only at the holes listed under 101 and skips the hidden ones. The 0.3 radius is small
  // enough to tell apart two marks on one line of fire that are about 1.1 apart.
  int ActiveHolesNear(const Vector3& p) {
    int n = 0;
    for (engine::GameObject* h : gm->fxManager->holeMap.at(101))
      if (h->activeSelf() && engine::math::Distance(h->transform().position(), p) < 0.3f) ++n;
    return n;
  }
  ProjectileManager* pool = nullptr;
};

TEST_F(PlayerShots, ABulletOnTheHeadBoxIsAHeadShotAndOnTheBodyBoxIsNot) {
  struct Case {
    bool head;
  };
  for (const Case& c : {Case{true}, Case{false}}) {
    // Each case expects exactly one entry, so the damage shown for the previous soldier has to go
    // first.
    shownDamage.clear();
    // The second soldier stands 6 units to the side, out of the line of the first one, who is
    // still in the scene.
    Enemy* e = Soldier({c.head ? 0.0f : 6.0f, 0, 20});
    const Vector3 box = Box(e, c.head)->transform().position();
    // Over the top of the body box for the head, low on the body otherwise: one box each.
    const Vector3 aim = c.head ? Vector3(box.x, box.y + 0.1f, box.z) : e->transform().position() + Vector3(0, 0.5f, 0);
    // The shot starts 4 units short of the aim point. At 3 units a step it gets there in its
    // second step, so three steps are enough.
    Projectile* shot = Fire(101, aim - Vector3(0, 0, 4), {0, 0, 1});
    Steps(3);
    EXPECT_FALSE(shot->gameObject().activeSelf()) << "ended on the hit";
    ASSERT_EQ(shownDamage.size(), 1u) << c.head;
    // In each entry the second value is the head flag and the first is the damage.
    EXPECT_EQ(shownDamage[0].second, c.head);
    EXPECT_EQ(shownDamage[0].first, c.head ? 60 : 30) << "a head shot counts double";
  }
}

TEST_F(PlayerShots, ABulletWhoseStepCrossesAWallAndAnEnemyHandlesBoth) {
  ASSERT_FALSE(gm->fxManager->isBan);
  Enemy* e = Soldier({0, 0, 20});
  const Vector3 body = e->transform().position() + Vector3(0, 0.5f, 0);
  Block(body - Vector3(0, 0, 1.2f), ObjectLayer::Obstacle);
  // From 2.5 units before the body, one step of 3 units reaches past both the wall's near face at
  // 1.3 and the soldier, so both hits fall into the same step.
  Projectile* shot = Fire(101, body - Vector3(0, 0, 2.5f), {0, 0, 1});  // 3 units a step
  Steps(1);
  EXPECT_EQ(shownDamage.size(), 1u) << "the enemy behind the wall is hurt";
  EXPECT_FALSE(shot->gameObject().activeSelf());
  // The wall's centre is 1.2 before the body and half its thickness is 0.1, which puts the mark at
  // 1.3.
  EXPECT_EQ(ActiveHolesNear(body - Vector3(0, 0, 1.3f)), 1) << "a hole on the wall";
  EXPECT_EQ(ActiveHolesNear(body - Vector3(0, 0, 0.2f)), 1) << "and one on the enemy";
}

TEST_F(PlayerShots, AHitOnADeadEnemysBoxIsIgnoredAndTheBulletFliesOn) {
  Enemy* e = Soldier({0, 0, 20});
  // Only the flag is set and the soldier stays in the scene, so his boxes are still in the
  // bullet's way.
  e->blackBoard->isDeath = true;
  const Vector3 body = e->transform().position() + Vector3(0, 0.5f, 0);
  Projectile* shot = Fire(101, body - Vector3(0, 0, 1.5f), {0, 0, 1});
  Steps(2);
  EXPECT_TRUE(shot->gameObject().activeSelf());
  // Two steps of 3 units from 1.5 before the body end about 4.5 behind it. A bullet stopped by the
  // box could not get past the 1 unit asked for here.
  EXPECT_GT(shot->transform().position().z, body.z + 1);
  EXPECT_TRUE(shownDamage.empty());
  EXPECT_EQ(ActiveHolesNear(body - Vector3(0, 0, 0.2f)), 0);
}

TEST_F(PlayerShots, APelletPassesThroughEveryLivingEnemyOnItsLineAndStopsAtTheWall) {
  Enemy* a = Soldier({0, 0, 20});
  Enemy* b = Soldier({0, 0, 22});
  const Vector3 line = a->transform().position() + Vector3(0, 0.5f, 0);
  // The wall stands 4 units behind the first soldier and about 2 behind the second, so the pellet
  // has to go through both before it meets it.
  Block(line + Vector3(0, 0, 4), ObjectLayer::Obstacle);
  Projectile* pellet = Fire(601, line - Vector3(0, 0, 3), {0, 0, 1});
  Steps(4);
  EXPECT_LT(a->blackBoard->hp, 100000);
  EXPECT_LT(b->blackBoard->hp, 100000);
  EXPECT_FALSE(pellet->gameObject().activeSelf()) << "ended at the wall";
  EXPECT_LT(pellet->transform().position().z, line.z + 7);
}

TEST_F(PlayerShots, ARocketHurtsTheEnemyItHitsTwiceAndItsNeighboursOnce) {
  Enemy* hit = Soldier({0, 0, 20});
  Enemy* near = Soldier({2, 0, 20});
  Enemy* far = Soldier({12, 0, 20});
  const Vector3 body = hit->transform().position() + Vector3(0, 0.5f, 0);
  // The cast gives access to isStop and also checks that gun 701 gets this kind of projectile from
  // the pool.
  auto* rocket = dynamic_cast<ProjectileRocketPlayer*>(Fire(701, body - Vector3(0, 0, 3), {0, 0, 1}));
  ASSERT_NE(rocket, nullptr);
  Steps(5);
  ASSERT_TRUE(rocket->isStop);
  // The neighbour is touched by the blast alone, so his loss is the measure of one blast. The
  // soldier who was hit must then have lost exactly twice that.
  const int blast = 100000 - near->blackBoard->hp;
  EXPECT_GT(blast, 0);
  EXPECT_EQ(100000 - hit->blackBoard->hp, 2 * blast) << "the direct hit and the blast";
  EXPECT_EQ(far->blackBoard->hp, 100000);
  // More touches of the same rocket (its relay, another ray hit) do not blow it up again.
  rocket->Stop();
  EXPECT_EQ(100000 - near->blackBoard->hp, blast);
  EXPECT_TRUE(rocket->gameObject().activeSelf()) << "the blast stays on show";
  // Fifty frames of 0.02 s make one second, on top of whatever was left of the first five after
  // the burst.
  Steps(50);
  EXPECT_FALSE(rocket->gameObject().activeSelf()) << "returned a second after the burst";
  EXPECT_EQ(100000 - near->blackBoard->hp, blast);
}

TEST_F(PlayerShots, AGrenadeThatMeetsNothingBurstsWhenItsFlightEndsAndHurtsEachEnemyInRangeOnce) {
  Enemy* near = Soldier({3, 0, 20});
  Enemy* far = Soldier({12, 0, 20});
  const Vector3 target = near->transform().position() - Vector3(2, 0, 0);
  // Subtracting -1.5 raises the start, so the throw begins 1.5 above the target and 12 units
  // before it in z.
  const Vector3 from = target - Vector3(0, -1.5f, 12);
  auto* grenade = dynamic_cast<ProjectileGrenade*>(Fire(801, from, target, true));
  ASSERT_NE(grenade, nullptr);
  // The division rounds down, and the step counts bracket the end of the flight. A len of 0.99
  // would give 49: after 48 steps (0.96 s) the grenade still flies, after two more (1.00 s) it has
  // burst.
  const int stepsInFlight = static_cast<int>(grenade->len / 0.02f);
  Steps(stepsInFlight - 1);
  EXPECT_FALSE(grenade->isStop);
  EXPECT_EQ(near->blackBoard->hp, 100000);
  Steps(2);
  EXPECT_TRUE(grenade->isStop);
  EXPECT_FALSE(grenade->gameObject().activeSelf()) << "returned in the step it burst";
  // A returned grenade is hidden and not destroyed, so its last position can still be read.
  EXPECT_NEAR(engine::math::Distance(grenade->transform().position(), target), 0, 1e-3f);
  const int blast = 100000 - near->blackBoard->hp;
  // The soldier 2 units from the target loses one full GetDamage, which shows that the blast
  // reached him once.
  EXPECT_EQ(blast, grenade->GetDamage());
  grenade->Stop();
  EXPECT_EQ(100000 - near->blackBoard->hp, blast);
  EXPECT_EQ(far->blackBoard->hp, 100000);
}

TEST_F(PlayerShots, ABarrelBlastPassesTransportHelicoptersByAndHurtsSoldiersWithinItsRange) {
  const Vector3 at = Soldier({0, 0, 30})->transform().position();  // a soldier on the blast itself
  Enemy* copter = Spawn(801, {1, 0, 30});
  if (copter->control) copter->control->SetEnabled(false);
  // Placed by hand after its control is off, so it is surely 1 unit from the blast and distance
  // cannot be what spares it.
  copter->transform().SetPosition(at + Vector3(1, 0, 0));
  Enemy* inside = Soldier({0, 0, 30});
  // The two soldiers at 4.9 and 5.1 units, on opposite sides, bracket a range of 5.
  inside->transform().SetPosition(at + Vector3(0, 0, 4.9f));
  Enemy* outside = Soldier({0, 0, 30});
  outside->transform().SetPosition(at + Vector3(0, 0, -5.1f));
  const int copterHp = copter->blackBoard->hp;
  // No gun fires this blast, so it is spawned directly and gets -1 where the others pass a bullet
  // id.
  ASSERT_NE(pool->SpawnProjectile(T::Explorer, at, {0, 0, 1}, -1, false), nullptr);
  // Runs the pool's pass alone instead of a world step, so the enemies stay at the distances set
  // above.
  pool->FixedUpdate();
  EXPECT_EQ(copter->blackBoard->hp, copterHp);
  EXPECT_LT(inside->blackBoard->hp, 100000);
  EXPECT_EQ(outside->blackBoard->hp, 100000);
  EXPECT_TRUE(pool->ActiveProjectiles.empty()) << "the blast lasts one step";
}

TEST_F(PlayerShots, CoverAndBarrelsHearTheHitThroughTheirMessageAndWallsDoNot) {
  struct Case {
    int layer;
    bool told;
  };
  // Each case moves 10 units to the side, so the second bullet cannot meet the first block.
  float x = 0;
  for (const Case& c : {Case{ObjectLayer::Interaction, true}, Case{ObjectLayer::Obstacle, false}}) {
    engine::GameObject* target = Block({x, 1, 10}, c.layer);
    auto* recorder = target->AddComponent<HitRecorder>();
    Projectile* shot = Fire(101, {x, 1, 8}, {0, 0, 1});
    // The near face is 1.9 units ahead, within the 3 units of a single step.
    Steps(1);
    EXPECT_FALSE(shot->gameObject().activeSelf()) << c.layer;
    // Both layers end the bullet; only the message differs. One entry in the list also means that
    // the cover was told once and not several times.
    EXPECT_EQ(recorder->hits, c.told ? std::vector<Projectile*>{shot} : std::vector<Projectile*>{}) << c.layer;
    x += 10;
  }
}

TEST_F(PlayerShots, AHitMessageNeedsNoReceiverOnThePlayersHitBox) {
  engine::GameObject* playerBox = Block({0, 1, 5}, ObjectLayer::Player);
  Projectile* shot = Fire(101, {0, 1, 0}, {0, 0, 1});
  // SendHit returns the number of receivers it told. It is called directly here, without a flight,
  // and an object with no receiver gives 0 instead of an error.
  EXPECT_EQ(shot->SendHit(*playerBox), 0);
  auto* relay = playerBox->AddComponent<HitRecorder>();
  EXPECT_EQ(shot->SendHit(*playerBox), 1);
  EXPECT_EQ(relay->hits, std::vector<Projectile*>{shot});
}

}  // namespace
}  // namespace weapons_test
