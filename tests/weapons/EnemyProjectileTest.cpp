// Enemy projectiles in flight on the shipped game scene: bullets through cover into the
// player's hit box (whatever listens there), the escort's shots, bottles, grenades, burning
// boss bottles and rockets bursting at the player or shot down by his bullets.

#include "engine/physics/Physics.h"
#include "tables/GlobalCsv.h"
#include "tests/weapons/EnemyWeaponFixture.h"
#include "weapons/ProjectileBossFire.h"
#include "weapons/ProjectileBossGrenade.h"
#include "weapons/ProjectileEnemy.h"
#include "weapons/ProjectileEnemyBossMan.h"
#include "weapons/ProjectileFire1.h"
#include "weapons/ProjectileRocket.h"

namespace weapons_test {
namespace {

using engine::Vector3;
using K = E_ProjectileType;

class EnemyProjectiles : public EnemyWeaponFixture {
 protected:
  Projectile* Shoot(K kind, const Vector3& from, const Vector3& dirOrTarget, int bulletId, bool aimed) {
    return Pool().SpawnProjectile(kind, from, dirOrTarget, bulletId, aimed);
  }
  // Steps until the projectile has gone back to its pool, or the time runs out; the seconds.
  float FlyOut(Projectile* p, float maxSeconds = 12) {
    float t = 0;
    while (std::count(Pool().ActiveProjectiles.begin(), Pool().ActiveProjectiles.end(), p) && t < maxSeconds) {
      world.Step(kFrame);
      t += kFrame;
    }
    return t;
  }
  // A player bullet's hit, sent the way his bullets send it: to what its ray meets first on
  // the layers they hit.
  bool ShootDown(const Vector3& from, const Vector3& at) {
    engine::RaycastHit hit;
    const Vector3 d = at - from;
    if (!engine::Physics::Raycast(from, engine::math::Normalized(d), hit, glm::length(d) + 1,
                                  ObjectLayerMask::Interaction))
      return false;
    if (!hit.gameObject() || hit.gameObject()->name() != "box") return false;
    playerShot = playerShot ? playerShot : Bullet(K::Bullet101, 1101);
    playerShot->SendHit(*hit.gameObject());
    return true;
  }
  Projectile* playerShot = nullptr;
};

TEST_F(EnemyProjectiles, AnEnemyBulletPassesThroughAWallIntoThePlayersHitBox) {
  BootFight();
  struct Case {
    const char* name;
    bool relay;
    int hpAfter;
  };
  for (const Case& c : {Case{"the player's relay", true, 1000 - 20}, Case{"no receiver at all", false, 1000}}) {
    SCOPED_TRACE(c.name);
    Player& player = PlayerAt({0, 1.5f, 0}, E_PlayerState::Fps, true, c.relay);
    engine::GameObject* wall = world.CreateObject("wall");
    wall->transform().SetPosition({0, 1.5f, 10});
    wall->AddComponent<engine::BoxCollider>()->SetSize({6, 4, 0.5f});
    auto* bullet = dynamic_cast<ProjectileEnemy*>(Shoot(K::Enemy0, {0, 1.5f, 30}, {0, 0, -1}, 2101, false));
    ASSERT_NE(bullet, nullptr);
    const float t = FlyOut(bullet);
    EXPECT_LT(t, 1.0f);  // 30 m at 60 m/s: it ended at the box, not after its lifetime
    EXPECT_EQ(bullet->hit.gameObject(), hitBox);
    EXPECT_EQ(player.hp, c.hpAfter);
    hitBox->SetActive(false);
    wall->SetActive(false);
  }
}

TEST_F(EnemyProjectiles, TheEscortsShotWobblesToThePlayerAndFliesOnAfterHittingHim) {
  BootFight();
  Player& player = PlayerAt({0, 1.5f, 0});
  auto* shot = dynamic_cast<ProjectileEnemyBossMan*>(Shoot(K::Boss1_small, {0, 1.5f, 20}, {0, 1.5f, 0}, 2141, true));
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->Speed, 30);
  EXPECT_NEAR(shot->len, 20.0f / 30.0f, 1e-4f);
  StepSeconds(1.0f);
  EXPECT_LT(player.hp, 1000);
  EXPECT_EQ((1000 - player.hp) % 25, 0);  // whole hits of its bullet row
  EXPECT_TRUE(std::count(Pool().ActiveProjectiles.begin(), Pool().ActiveProjectiles.end(), shot));
  EXPECT_NEAR(FlyOut(shot), 4.0f, 0.1f);  // its five seconds
}

TEST_F(EnemyProjectiles, AFlameBottleBurnsOnLandingOnlyAnAimingPlayerOrOneOnAJeep) {
  BootFight();
  struct Case {
    const char* name;
    E_PlayerState state;
    bool jeep;
    bool hurt;
  };
  const Case cases[] = {{"aiming on foot", E_PlayerState::Fps, false, true},
                        {"ducked on foot", E_PlayerState::Third, false, false},
                        {"ducked on a jeep", E_PlayerState::Third, true, true},
                        {"aiming on a jeep", E_PlayerState::Fps, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Player& player = PlayerAt({0, 1.5f, 0}, c.state, false);
    gm->isJeepLevel = c.jeep;
    auto* bottle = dynamic_cast<ProjectileFire1*>(Shoot(K::Fire_2, {0, 2, 12}, {0, 1.5f, 0}, 2321, true));
    ASSERT_NE(bottle, nullptr);
    ASSERT_NE(bottle->fxObj, nullptr);
    StepSeconds(bottle->len + 0.1f);
    EXPECT_TRUE(bottle->isStop);
    EXPECT_TRUE(bottle->fxObj->activeSelf());
    EXPECT_FALSE(bottle->rocketObj->activeSelf());
    EXPECT_NEAR(glm::distance(bottle->transform().position(), Vector3(0, 1.5f, 0)), 0, 0.05f);
    EXPECT_EQ(player.hp, c.hurt ? 1000 - 60 : 1000);
    EXPECT_NEAR(FlyOut(bottle), 1.0f, 0.1f);  // the burst shows a second, then it is gone
  }
  gm->isJeepLevel = false;
}

TEST_F(EnemyProjectiles, AGrenadeBurstsAtThePlayerButShotDownBurstsWhereItWasHitHarmlessly) {
  BootFight();
  Player& player = PlayerAt({0, 1.5f, 0}, E_PlayerState::Fps, false);
  auto* grenade = dynamic_cast<ProjectileBossGrenade*>(Shoot(K::Boss0_1, {0, 2, 14}, {0, 1.5f, 0}, 4002, true));
  ASSERT_NE(grenade, nullptr);
  StepSeconds(grenade->len + 0.2f);
  EXPECT_TRUE(grenade->isStop);
  EXPECT_EQ(player.hp, 1000 - 120);
  FlyOut(grenade);

  player.hp = 1000;
  auto* second = dynamic_cast<ProjectileBossGrenade*>(Shoot(K::Boss0_1, {0, 2, 14}, {0, 1.5f, 0}, 4002, true));
  StepSeconds(second->len / 2);
  const Vector3 where = second->transform().position();
  ASSERT_TRUE(ShootDown({0, 1.5f, 0}, where));
  EXPECT_TRUE(second->isStop);
  EXPECT_TRUE(second->fxObj->activeSelf());
  EXPECT_FALSE(second->rocketObj->activeSelf());
  ASSERT_NE(second->box, nullptr);
  EXPECT_FALSE(second->box->enabled());
  StepSeconds(0.5f);
  EXPECT_EQ(second->transform().position(), where);  // it burst in the air and stays there
  EXPECT_EQ(player.hp, 1000);
  EXPECT_LT(FlyOut(second), 0.6f);
}

TEST_F(EnemyProjectiles, ARocketShotDownBurstsInTheAirAndANextFlightStartsWhole) {
  BootFight();
  Player& player = PlayerAt({0, 1.5f, 0}, E_PlayerState::Fps, false);
  auto* rocket = dynamic_cast<ProjectileRocket*>(Shoot(K::Rocket, {0, 1.5f, 25}, {0, 0, -1}, 2401, false));
  ASSERT_NE(rocket, nullptr);
  EXPECT_FALSE(rocket->isBoss);
  StepSeconds(0.3f);
  ASSERT_TRUE(ShootDown({0, 1.5f, 0}, rocket->transform().position()));
  EXPECT_TRUE(rocket->IsRocketStopped());
  EXPECT_EQ(Pool().GetRocketBullet(), nullptr);  // the aim helper stops following it
  const Vector3 where = rocket->transform().position();
  StepSeconds(0.5f);
  EXPECT_EQ(rocket->transform().position(), where);
  EXPECT_EQ(player.hp, 1000);
  FlyOut(rocket);
  // Back from the pool (the others of its cache are handed out first, flying away), the
  // same object starts whole.
  ProjectileRocket* again = nullptr;
  for (int i = 0; i < 8 && again != rocket; ++i)
    again = dynamic_cast<ProjectileRocket*>(Shoot(K::Rocket, {0, 1.5f, 40}, {0, 0, 1}, 2401, false));
  ASSERT_EQ(again, rocket);
  EXPECT_FALSE(again->isStop);
  EXPECT_FALSE(again->isHit);
  EXPECT_EQ(again->Timer, 0);
  EXPECT_TRUE(again->rocketObj->activeSelf());
  EXPECT_FALSE(again->fxObj->activeSelf());
  EXPECT_TRUE(again->box->enabled());
  EXPECT_FALSE(again->IsInvoking(&ProjectileRocket::HideFx));
}

TEST_F(EnemyProjectiles, ABossRocketCurvesToThePlayerAndADuckedPlayerIsNeitherHitNorBurnt) {
  BootFight();
  struct Case {
    const char* name;
    E_PlayerState state;
    bool special;
    int hpAfter;
  };
  // 4012 hits for 100; a special rocket hits again every 0.5 s until it goes out at 2.2 s.
  const Case cases[] = {{"ducked", E_PlayerState::Third, false, 1000},
                        {"ducked, special", E_PlayerState::Third, true, 1000},
                        {"aiming", E_PlayerState::Fps, false, 900},
                        {"aiming, special", E_PlayerState::Fps, true, 1000 - 5 * 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Player& player = PlayerAt({0, 1.5f, 0}, c.state, false);
    auto* rocket = dynamic_cast<ProjectileRocket*>(Pool().SpawnBossRocket({0, 4, 20}, {0, 1.5f, 0}, 4012, true));
    ASSERT_NE(rocket, nullptr);
    EXPECT_TRUE(rocket->isBoss);
    EXPECT_TRUE(rocket->isLeft);
    rocket->isRocketSp = c.special;
    // Halfway it is off the straight line, to its left.
    StepSeconds(rocket->len / 2);
    EXPECT_GT(std::abs(rocket->transform().position().x), 0.5f);
    StepSeconds(rocket->len / 2 + 0.1f);
    EXPECT_TRUE(rocket->isStop);
    EXPECT_EQ(rocket->isHit, c.special && c.state == E_PlayerState::Fps);
    FlyOut(rocket);
    EXPECT_EQ(player.hp, c.hpAfter);
    rocket->isRocketSp = false;
  }
}

TEST_F(EnemyProjectiles, ABossFireBottleBurnsThePlayerFiveTimesInItsThreeSeconds) {
  BootFight();
  ASSERT_EQ(_Scripts::CsvDataUtil::GlobalCsv::Get().boss0_burn_interval, 0.5f);
  const int burn = _Scripts::CsvDataUtil::GlobalCsv::Get().boss0_burn_damage;
  Player& player = PlayerAt({0, 1.5f, 0}, E_PlayerState::Fps, false);
  auto* bottle = dynamic_cast<ProjectileBossFire*>(Shoot(K::Boss0_2, {0, 2, 10}, {0, 1.5f, 0}, 4002, true));
  ASSERT_NE(bottle, nullptr);
  const float t = FlyOut(bottle);
  EXPECT_NEAR(t, bottle->len + 3, 0.1f);  // past the five-second lifetime of other kinds when long
  EXPECT_EQ(player.hp, 1000 - 5 * burn);  // every 0.52 s of 0.02 s steps
  EXPECT_FALSE(bottle->isStartFire && bottle->rocketObj->activeSelf());
}

TEST_F(EnemyProjectiles, ABossFireBottleShotDownNeverBurns) {
  BootFight();
  Player& player = PlayerAt({0, 1.5f, 0}, E_PlayerState::Fps, false);
  auto* bottle = dynamic_cast<ProjectileBossFire*>(Shoot(K::Boss0_2, {0, 2, 14}, {0, 1.5f, 0}, 4002, true));
  StepSeconds(bottle->len / 2);
  ASSERT_TRUE(ShootDown({0, 1.5f, 0}, bottle->transform().position()));
  EXPECT_TRUE(bottle->isStop);
  EXPECT_TRUE(bottle->expObj->activeSelf());
  EXPECT_NEAR(FlyOut(bottle), 1.0f, 0.1f);
  EXPECT_FALSE(bottle->isStartFire);
  EXPECT_EQ(player.hp, 1000);
}

TEST_F(EnemyProjectiles, AResetPoolEndsEveryEnemyFlightAndCancelsAPendingBurst) {
  BootFight();
  PlayerAt({0, 1.5f, 0}, E_PlayerState::Fps, false);
  auto* bottle = dynamic_cast<ProjectileFire1*>(Shoot(K::Fire_2, {0, 2, 6}, {0, 1.5f, 0}, 2321, true));
  StepSeconds(bottle->len + 0.1f);  // landed: its burst would end it a second later
  ASSERT_TRUE(bottle->isStop);
  Shoot(K::Boss0_2, {0, 2, 10}, {0, 1.5f, 0}, 4002, true);
  Shoot(K::Rocket, {0, 1.5f, 25}, {0, 0, -1}, 2401, false);
  ASSERT_TRUE(bottle->IsInvoking(&ProjectileFire1::HideFx));
  Pool().Reset();
  EXPECT_TRUE(Pool().ActiveProjectiles.empty());
  EXPECT_FALSE(bottle->gameObject().activeSelf());
  EXPECT_FALSE(bottle->fxObj->activeSelf());
  // Its burst would end whatever flight the object makes next.
  EXPECT_FALSE(bottle->IsInvoking(&ProjectileFire1::HideFx));
}

}  // namespace
}  // namespace weapons_test
