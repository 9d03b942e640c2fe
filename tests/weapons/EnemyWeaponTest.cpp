// Enemy and boss weapons fired directly: nothing before the level runs, the bullet's rate,
// the flash, the jeep's barrels in turn, the third boss's slots and side swap, the boss
// rockets' fixed rate, and the rocket man's loaded rocket.

#include "tests/weapons/EnemyWeaponFixture.h"
#include "weapons/WeaponBoss2.h"
#include "weapons/WeaponBossGrenade.h"
#include "weapons/WeaponBossRocket.h"
#include "weapons/WeaponEnemy.h"
#include "weapons/WeaponEnemyBossMan.h"
#include "weapons/WeaponEnemyFirstJeep.h"
#include "weapons/WeaponFactory.h"
#include "weapons/WeaponFire1.h"
#include "weapons/WeaponRocket.h"

namespace weapons_test {
namespace {

using engine::Vector3;
using K = E_ProjectileType;

class EnemyWeapons : public EnemyWeaponFixture {};

// The pool is checked once, after all eight guns have fired, so a shot from any one of them fails
// the test.
TEST_F(EnemyWeapons, NoEnemyGunFiresBeforeTheLevelRuns) {
  BootFight();
  gm->isGameStart = false;
  const Vector3 target{0, 1.5f, 0};
  Gun<WeaponEnemy>(K::Enemy0, 2101)->Fire(target);
  Gun<WeaponEnemyBossMan>(K::Boss1_small, 2141)->Fire(target);
  Gun<WeaponFire1>(K::Fire_2, 2321)->Fire(target);
  Gun<WeaponEnemyFirstJeep>(K::EnemyJeep0, 2101)->Fire(target);
  Gun<WeaponBoss2>(K::Boss2_0, 4021)->Fire(target);
  Gun<WeaponBossGrenade>(K::Boss0_1, 4002)->Fire(target);
  Gun<WeaponBossRocket>(K::Boss1_1, 4012)->Fire(target);
  Gun<WeaponRocket>(K::Rocket, 2401)->Fire(target);
  EXPECT_TRUE(Pool().ActiveProjectiles.empty());
}

// No time passes between the shots, so the second call always falls inside the interval. Each gun
// has a kind of its own, which lets InFlight count its shots while those of earlier guns are still
// in the air.
TEST_F(EnemyWeapons, EachGunFiresItsKindStraightOrAimedAtTheBulletsRate) {
  BootFight();
  const Vector3 target{0, 1.5f, 0};
  struct Case {
    const char* name;
    WeaponBase* gun;
    K kind;
    float interval;
  };
  const Case cases[] = {
      {"rifle", Gun<WeaponEnemy>(K::Enemy0, 2101), K::Enemy0, 0.5f},
      {"escort", Gun<WeaponEnemyBossMan>(K::Boss1_small, 2141), K::Boss1_small, 0.8f},
      {"bottle", Gun<WeaponFire1>(K::Fire_2, 2321), K::Fire_2, 1.5f},
      {"boss grenade", Gun<WeaponBossGrenade>(K::Boss0_1, 4002), K::Boss0_1, 1.0f},
      {"rocket man", Gun<WeaponRocket>(K::Rocket, 2401), K::Rocket, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.gun->Fire(target);
    EXPECT_EQ(InFlight(c.kind), 1);
    c.gun->Fire(target);  // within the interval: refused
    EXPECT_EQ(InFlight(c.kind), 1);
    // Busy is the scene time until which the gun refuses to fire, so right after a shot it lies
    // one full interval ahead.
    EXPECT_NEAR(c.gun->Busy - WeaponBase::SceneTime(), c.interval, 1e-4f);
  }
  // An aimed shot plans its own way to the point; a straight one heads for it.
  auto* straight = LastInFlight<Projectile>();
  ASSERT_NE(straight, nullptr);
  Pool().Reset();
  // Set 2 to the side so that the shot has to be turned towards the target. A bullet that kept the
  // gun's own facing would give a dot product of about 0.998, outside the tolerance.
  auto* rifle = Gun<WeaponEnemy>(K::Enemy0, 2101, {2, 1, 30});
  rifle->Fire(target);
  Projectile* bullet = Pool().ActiveProjectiles.back();
  const Vector3 heading = engine::math::Normalized(target - rifle->ShotPosition());
  EXPECT_NEAR(glm::dot(bullet->transform().forward(), heading), 1, 1e-4f);
  EXPECT_EQ(bullet->initPos, rifle->ShotPosition());
}

TEST_F(EnemyWeapons, TheFlashStaysLongerForFlames) {
  BootFight();
  struct Case {
    int bullet;
    float seconds;
  };
  // Both guns are of the same kind, so the bullet id alone decides how long the flash stays. It is
  // looked at 0.05 s before and after its end: for 0.5 s, at 0.45 and 0.55.
  for (const Case& c : {Case{2301, 0.5f}, Case{2201, 0.2f}}) {
    SCOPED_TRACE(c.bullet);
    auto* gun = Gun<WeaponEnemy>(K::Fire, c.bullet);
    ASSERT_NE(gun->FxFire, nullptr);
    gun->Fire({0, 1.5f, 0});
    EXPECT_TRUE(gun->FxFire->activeSelf());
    StepSeconds(c.seconds - 0.05f);
    EXPECT_TRUE(gun->FxFire->activeSelf());
    StepSeconds(0.1f);
    EXPECT_FALSE(gun->FxFire->activeSelf());
  }
}

TEST_F(EnemyWeapons, TheBigThirdBossSecondGunSwapsSidesAfterEveryShot) {
  BootFight();
  // The swap flips the sign of the gun's local x, so 1.5 becomes -1.5 after the first shot and 1.5
  // again after the second.
  auto* gun = Gun<WeaponEnemy>(K::Boss2_1, 4022);
  gun->transform().SetLocalPosition({1.5f, 2, 0});
  std::vector<float> sides;
  for (int shot = 0; shot < 4; ++shot) {
    gun->Fire({0, 1.5f, 0});
    StepSeconds(0.35f);  // past the flash and the bullet's interval
    sides.push_back(gun->transform().localPosition().x);
  }
  EXPECT_EQ(sides, (std::vector<float>{-1.5f, 1.5f, -1.5f, 1.5f}));
  // Any other kind keeps its place.
  auto* other = Gun<WeaponEnemy>(K::Boss2_0, 4022);
  // Same bullet as the gun above, so the difference comes from the kind.
  other->transform().SetLocalPosition({1.5f, 2, 0});
  other->Fire({0, 1.5f, 0});
  StepSeconds(0.35f);
  EXPECT_EQ(other->transform().localPosition().x, 1.5f);
}

TEST_F(EnemyWeapons, TheJeepsBarrelsFireInTurnAndAOneBarrelGunAlwaysFromIt) {
  BootFight();
  struct Case {
    int barrels;
    std::vector<int> order;
  };
  for (const Case& c : {Case{3, {0, 1, 2, 0, 1}}, Case{1, {0, 0, 0}}}) {
    SCOPED_TRACE(c.barrels);
    auto* gun = Gun<WeaponEnemyFirstJeep>(K::EnemyJeep0, 2101);
    std::vector<Vector3> barrel;
    for (int b = 0; b < c.barrels; ++b) {
      // The barrels are added after Initialize has run, so the gun has to find them later than
      // that. With x at -0.3, 0 and 0.3, a single barrel sits off the muzzle, and a shot from the
      // muzzle itself would not match it.
      engine::GameObject* child = world.CreateObject("Shoot" + std::to_string(b), gun->TransformShot);
      child->transform().SetLocalPosition({0.3f * static_cast<float>(b) - 0.3f, 0, 0});
      // The gun never moves, so a world position taken here holds for every shot.
      barrel.push_back(child->transform().position());
    }
    for (size_t i = 0; i < c.order.size(); ++i) {
      gun->Fire({0, 1.5f, 0});  // no gate of its own: every call fires
      EXPECT_EQ(Pool().ActiveProjectiles.back()->initPos, barrel[c.order[i]]) << "shot " << i;
    }
    EXPECT_TRUE(gun->FxFire->activeSelf());
    StepSeconds(0.25f);
    EXPECT_FALSE(gun->FxFire->activeSelf());
    Pool().Reset();
  }
}

// The slots lie on a circle of kRadius round the muzzle. Every shot takes its direction from its
// own slot, so the paths converge on the target instead of running parallel.
TEST_F(EnemyWeapons, TheThirdBossShotsLeaveFromSlotsRoundTheMuzzleAndMeetAtThePoint) {
  BootFight();
  auto* gun = Gun<WeaponBoss2>(K::Boss2_0, 4021);
  const Vector3 target{0, 1.5f, 0};
  const Vector3 muzzle = gun->ShotPosition();
  for (int shot = 0; shot < 13; ++shot) {
    // No time passes in this loop, so without clearing Busy the gun would refuse every shot after
    // the first.
    gun->Busy = 0;
    gun->Fire(target);
    Projectile* p = Pool().ActiveProjectiles.back();
    EXPECT_NEAR(glm::distance(p->initPos, muzzle), WeaponBoss2::kRadius, 1e-4f);
    EXPECT_NEAR(glm::dot(p->transform().forward(), engine::math::Normalized(target - p->initPos)), 1, 1e-4f);
  }
  EXPECT_EQ(gun->angleNum, 1);  // twelve slots, then round again
  // The rate carries a small jitter.
  gun->Busy = 0;
  gun->Fire(target);
  // The wait may be anywhere from 0.07 to 0.13 s; the extra 1e-4 is for float rounding.
  EXPECT_NEAR(gun->Busy - WeaponBase::SceneTime(), 0.1f, 0.03f + 1e-4f);
}

// The side is applied when the gun fires: isLeft puts the pod at negative local x, otherwise at
// positive, and the distance of 1 is kept.
TEST_F(EnemyWeapons, BossRocketsLeaveAtMostEveryQuarterSecondFromTheSideAsked) {
  BootFight();
  auto* pods = Gun<WeaponBossRocket>(K::Boss1_1, 4012);
  pods->transform().SetLocalPosition({1, 3, 0});
  pods->isLeft = true;
  pods->Fire({0, 1.5f, 0});
  EXPECT_EQ(pods->transform().localPosition().x, -1.0f);
  EXPECT_NEAR(pods->Busy - WeaponBase::SceneTime(), 0.25f, 1e-4f);  // not the bullet's 0.25 by chance:
  pods->ShotDelta = 2;                                              // its interval is never read
  // If the gun did read ShotDelta, rockets would now come two seconds apart and the spacing checks
  // below would fail.
  pods->isLeft = false;
  // Asked every frame for a second: each rocket leaves a quarter second (to the frame) after
  // the one before.
  std::vector<float> times{WeaponBase::SceneTime()};
  for (int frame = 0; frame < 60; ++frame) {
    world.Step(kFrame);
    // Counted after the step, so a flight that ends during the step cannot hide a new rocket.
    const int before = InFlight(K::Boss1_1);
    pods->Fire({0, 1.5f, 0});
    if (InFlight(K::Boss1_1) > before) times.push_back(WeaponBase::SceneTime());
  }
  // Keeps the spacing loop from passing with nothing to compare.
  ASSERT_GE(times.size(), 4u);
  for (size_t i = 1; i < times.size(); ++i) {
    EXPECT_GE(times[i] - times[i - 1], 0.25f - 1e-4f);
    // The gate can open between two frames, so a rocket may leave up to one frame late, but never
    // early.
    EXPECT_LE(times[i] - times[i - 1], 0.25f + kFrame + 1e-4f);
  }
  EXPECT_EQ(pods->transform().localPosition().x, 1.0f);
}

TEST_F(EnemyWeapons, TheRocketMansLoadedRocketComesBackASecondAfterHisShot) {
  BootFight();
  // Spawned from his record, since the bare object made by Gun has just a muzzle and a flash as
  // children and no rocket to hide.
  Enemy* rocketMan = SpawnRecord(Record(401));
  auto* launcher = dynamic_cast<WeaponRocket*>(rocketMan->weapon);
  ASSERT_NE(launcher, nullptr);
  ASSERT_NE(launcher->fakeBullet, nullptr);
  EXPECT_EQ(launcher->fakeBullet->name(), "low_HuoJianBing_HuoJianDan_mod");
  EXPECT_FALSE(launcher->isPlayer);
  launcher->Fire({0, 1.5f, 0});
  EXPECT_EQ(InFlight(K::Rocket), 1);
  EXPECT_FALSE(launcher->fakeBullet->activeSelf());
  StepSeconds(0.9f);
  EXPECT_FALSE(launcher->fakeBullet->activeSelf());
  // 0.9 s and then 1.1 s after the shot, on either side of the one second.
  StepSeconds(0.2f);
  EXPECT_TRUE(launcher->fakeBullet->activeSelf());
}

TEST_F(EnemyWeapons, EveryFootSoldierCarriesTheWeaponOfHisTemplate) {
  BootFight();
  struct Case {
    int id;
    std::string weapon;
    K kind;
  };
  // The class does not follow from the kind's name: 301 throws Fire from a WeaponEnemy, while 321
  // needs WeaponFire1 for Fire_2. The three rocket men share a class and differ in kind.
  const Case cases[] = {
      {101, "WeaponEnemy", K::Enemy0},    {141, "WeaponEnemyBossMan", K::Boss1_small},
      {131, "WeaponEnemy", K::Enemy0_1},  {201, "WeaponEnemy", K::Enemy1},
      {211, "WeaponEnemy", K::Enemy1_1},  {301, "WeaponEnemy", K::Fire},
      {321, "WeaponFire1", K::Fire_2},    {401, "WeaponRocket", K::Rocket},
      {411, "WeaponRocket", K::Rocket_1}, {421, "WeaponRocket", K::Rocket_2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Enemy* e = SpawnRecord(Record(c.id));
    ASSERT_NE(e->weapon, nullptr);
    EXPECT_EQ(std::string(e->weapon->TypeName()), c.weapon);
    EXPECT_EQ(e->weapon->ProjectileType(), c.kind);
    // The bullet comes from the soldier's own blackboard, so the table need not repeat it.
    EXPECT_EQ(e->weapon->BulletId, e->blackBoard->bulletId);
    EXPECT_NE(e->weapon->TransformShot, nullptr);
    e->ReturnObj();
  }
}

}  // namespace
}  // namespace weapons_test
