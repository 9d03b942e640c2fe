// The player's weapon classes: shotgun spread, the gatling's four barrels, aimed and straight
// shells, the rocket's level gate and loaded rocket, the grenade's timing, the vehicle guns'
// flash and recoil.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "tables/CsvUtils.h"
#include "tests/weapons/WeaponFixture.h"
#include "weapons/JeepGunRecoil.h"
#include "weapons/ProjectileBullet304.h"
#include "weapons/ProjectileLight.h"
#include "weapons/WeaponFactory.h"
#include "weapons/WeaponFeedback.h"
#include "weapons/WeaponGatling.h"
#include "weapons/WeaponGrenade.h"
#include "weapons/WeaponRocket.h"
#include "weapons/WeaponShotGun.h"

namespace weapons_test {
namespace {

using _Scripts::CsvDataUtil::CsvUtils;
using engine::Vector3;

constexpr float kTick = 1.0f / 64;  // exact in binary, so frame sums are exact

// Guns are built on bare holders, and their side effects arrive as counters through the
// WeaponFeedback hooks. Projectiles are read from the pool's active list, and time passes only
// when a test steps the world.
class PlayerWeapons : public WeaponFixture {
 protected:
  // The pool's caches must exist before a gun can fire. The hooks are set on the world's own
  // WeaponFeedback object and capture this fixture, so they are usable only as long as it lives.
  void SetUp() override {
    WeaponFixture::SetUp();
    pool->Init();
    WeaponFeedback& feedback = WeaponFeedback::Of(world);
    feedback.reduceBullet = [this] { ++ammo; };
    feedback.cameraShot = [this] { ++kicks; };
    feedback.playShotAnimation = [this] { ++animations; };
    feedback.setFireSpUIStop = [this](bool stop) { aimPaused = stop; };
    feedback.hideAim = [this] { ++aimHidden; };
  }
  // The gun's weapon on a holder at the origin facing +z, its muzzle at (0, 1, 0.5).
  WeaponBase* Gun(int gunId, engine::GameObject** model = nullptr) {
    // Each call builds a fresh holder and gun model. A test that has to attach something to the
    // gun passes model to get hold of it.
    engine::GameObject* holder = world.CreateObject("holder");
    engine::GameObject* gun = GunModel({0, 1, 0});
    if (model) *model = gun;
    return WeaponFactory::AddPlayerWeapon(gunId, holder, gun);
  }
  // New projectiles go to the end of the active list, so everything from the earlier count on
  // belongs to the last shot. That holds only if no projectile leaves the list in between.
  std::vector<Projectile*> Spawned(size_t from) const {
    return {pool->ActiveProjectiles.begin() + static_cast<long>(from), pool->ActiveProjectiles.end()};
  }
  int ammo = 0, kicks = 0, animations = 0, aimHidden = 0;
  bool aimPaused = false;
};

TEST_F(PlayerWeapons, ShotgunPelletsStartTowardsASquareAroundTheAimPointATenthOfItsDistanceWide) {
  struct Case {
    float distance;
  };
  for (const Case& c : {Case{10}, Case{50}}) {
    WeaponBase* w = Gun(601);
    const Vector3 muzzle = w->ShotPosition();
    const Vector3 aim = muzzle + Vector3(0, 0, c.distance);
    const size_t before = pool->ActiveProjectiles.size();
    w->Fire(aim);
    const std::vector<Projectile*> pellets = Spawned(before);
    ASSERT_EQ(pellets.size(), 8u);
    float widest = 0;
    for (Projectile* p : pellets) {
      const Vector3 h = p->transform().forward();
      // Stretches the heading until it has covered the aim distance in z, which gives the point
      // where the pellet's line crosses the aim plane. At distance 50 a heading with x/z of 0.08
      // lands 4 units to the side.
      const Vector3 atAimPlane = muzzle + h * (c.distance / h.z);
      const Vector3 off = atAimPlane - aim;
      // The limit applies to each side of the aim point: 1 unit at distance 10 and 5 units at
      // distance 50. The two distances show that the spread grows with range.
      EXPECT_LE(std::abs(off.x), c.distance / 10 + 1e-3f) << c.distance;
      EXPECT_LE(std::abs(off.y), c.distance / 10 + 1e-3f) << c.distance;
      EXPECT_NEAR(off.z, 0, 1e-3f);
      widest = std::max({widest, std::abs(off.x), std::abs(off.y)});
    }
    // Guards against all eight pellets flying down the aim line, which would pass the upper limits
    // above. At distance 10 at least one must be more than 0.25 off.
    EXPECT_GT(widest, c.distance / 40) << "the pellets spread";
  }
  EXPECT_EQ(ammo, 2) << "one unit a shot, not a pellet";
}

TEST_F(PlayerWeapons, GatlingBulletsLeaveFromFourBarrelsInTurnAndFlyParallel) {
  WeaponBase* w = Gun(503);
  const Vector3 muzzle = w->ShotPosition();
  std::vector<Vector3> starts, headings;
  for (int i = 0; i < 5; ++i) {
    // Clears the wait between shots, so five shots can follow each other without stepping the
    // world.
    w->Busy = 0;
    const size_t before = pool->ActiveProjectiles.size();
    w->Fire(muzzle + Vector3(0, 0, 40));
    ASSERT_EQ(Spawned(before).size(), 1u);
    // The newest projectile is the last in the list, and its start is taken relative to the muzzle
    // so that only the barrel offset, jitter and lift remain.
    starts.push_back(pool->ActiveProjectiles.back()->transform().position() - muzzle);
    headings.push_back(pool->ActiveProjectiles.back()->transform().forward());
  }
  // Right, left, above, below (each 0.15 off plus up to 0.15 of sideways jitter and the
  // 0.15 lift), then right again.
  struct Range {
    float xMin, xMax, y;
  };
  // For the right barrel x is 0.15 plus or minus 0.15, so 0 to 0.3, and y is the lift of 0.15
  // alone. The upper barrel adds its own 0.15 to the lift for 0.3, and the lower one cancels it to
  // 0. The jitter is only sideways, so y is a single value.
  const Range expected[5] = {
      {0, 0.3f, 0.15f}, {-0.3f, 0, 0.15f}, {-0.15f, 0.15f, 0.3f}, {-0.15f, 0.15f, 0}, {0, 0.3f, 0.15f}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_GE(starts[i].x, expected[i].xMin - 1e-4f) << i;
    EXPECT_LE(starts[i].x, expected[i].xMax + 1e-4f) << i;
    EXPECT_NEAR(starts[i].y, expected[i].y, 1e-4f) << i;
    EXPECT_NEAR(headings[i].z, 1, 1e-5f) << "parallel to the aim line, not converging: " << i;
  }
  EXPECT_EQ(ammo, 5);
  EXPECT_EQ(kicks, 5);
}

TEST_F(PlayerWeapons, GatlingAndVehicleGunFlashesStayOnWhileFiringAndGoOffAFifthOfASecondAfter) {
  for (int gunId : {503, 901}) {
    WeaponBase* w = Gun(gunId);
    ASSERT_NE(w->FxFire, nullptr);
    // The counter runs on from one gun to the next, so each gun is compared with its own starting
    // value.
    const int ammoBefore = ammo;
    // Twenty frames last 0.3125 s, longer than one flash, so the flash can stay on only if firing
    // keeps renewing it.
    for (int i = 0; i < 20; ++i) {
      w->Fire(w->ShotPosition() + Vector3(0, 0, 30));
      world.Step(kTick);
      EXPECT_TRUE(w->FxFire->activeSelf()) << gunId << " frame " << i;
    }
    // Without this the call might fall into the wait after an earlier shot, and the flash would be
    // timed from that shot instead.
    w->Busy = 0;  // a last shot right now
    w->Fire(w->ShotPosition() + Vector3(0, 0, 30));
    world.StepFrames(12, kTick);  // 0.1875 s
    EXPECT_TRUE(w->FxFire->activeSelf()) << gunId;
    // Fourteen frames make 0.21875 s, just past the limit of 0.2 s that the twelve frames before
    // stayed under.
    world.StepFrames(2, kTick);
    EXPECT_FALSE(w->FxFire->activeSelf()) << gunId;
    if (gunId == 901) {
      EXPECT_EQ(ammo, ammoBefore) << "the vehicle gun takes no ammunition";
    }
  }
}

TEST_F(PlayerWeapons, ExplosiveAndIncendiaryShellsFlyAimedAndOthersStraight) {
  struct Case {
    int gunId;
    bool aimed;
  };
  // The point lies to the side as well as ahead. A shell flying along the gun's own +z would reach
  // a dot product of only about 0.993 in the heading check.
  const Vector3 aim{3, 1, 25};
  for (const Case& c : {Case{304, true}, Case{305, true}, Case{101, false}, Case{303, false}}) {
    WeaponBase* w = Gun(c.gunId);
    const size_t before = pool->ActiveProjectiles.size();
    w->Fire(aim);
    ASSERT_EQ(Spawned(before).size(), 1u) << c.gunId;
    Projectile* p = pool->ActiveProjectiles.back();
    // The type of projectile tells the two ways of flying apart: a path projectile carries points
    // that end at the aim point, while the others only have a heading.
    if (auto* path = dynamic_cast<PathProjectile*>(p)) {
      EXPECT_TRUE(c.aimed) << c.gunId;
      ASSERT_FALSE(path->positions.empty());
      EXPECT_NEAR(engine::math::Distance(path->positions.back(), aim), 0, 1e-4f) << c.gunId;
    } else {
      EXPECT_FALSE(c.aimed) << c.gunId;
      const Vector3 heading = engine::math::Normalized(aim - w->ShotPosition());
      // Both vectors have unit length, so a dot product of 1 means the same direction.
      EXPECT_NEAR(glm::dot(p->transform().forward(), heading), 1, 1e-5f) << c.gunId;
    }
  }
}

TEST_F(PlayerWeapons, ShellsOfGun304TakeTheSameTimeNearAndFar) {
  WeaponBase* w = Gun(304);
  const Vector3 muzzle = w->ShotPosition();
  std::vector<float> times;
  for (float d : {100.0f, 10.0f}) {
    w->Busy = 0;
    w->Fire(muzzle + Vector3(0, 0, d));
    // The cast to a reference throws if the projectile is of another kind, so no null check is
    // needed. len is the flight time.
    times.push_back(dynamic_cast<ProjectileBullet304&>(*pool->ActiveProjectiles.back()).len);
  }
  // Both shells take the time that 10 units need at the bullet's speed, even the one that goes
  // 100.
  EXPECT_NEAR(times[0], 10 / CsvUtils::GetBullet(1304)->speed, 1e-5f);
  EXPECT_NEAR(times[1], times[0], 1e-5f);
}

TEST_F(PlayerWeapons, TheRocketFiresOnlyWhileTheLevelRunsAndReloadsItsShownRocket) {
  engine::GameObject* model = nullptr;
  WeaponBase* w = Gun(701, &model);
  engine::GameObject* loaded = world.CreateObject("Qiang14_1", &model->transform());
  auto* rocket = dynamic_cast<WeaponRocket*>(w);
  ASSERT_NE(rocket, nullptr);
  // The weapon was made before this child existed, so the shown rocket is handed over by hand.
  rocket->fakeBullet = loaded;
  gm->isGameStart = false;
  // The refused shot spawns nothing and spends nothing. It also leaves no wait behind, since the
  // next Fire works without Busy being cleared.
  rocket->Fire({0, 1, 30});
  EXPECT_TRUE(pool->ActiveProjectiles.empty());
  EXPECT_EQ(ammo, 0);
  gm->isGameStart = true;
  rocket->Fire({0, 1, 30});
  EXPECT_EQ(pool->ActiveProjectiles.size(), 1u);
  EXPECT_EQ(ammo, 1);
  EXPECT_FALSE(loaded->activeSelf());
  world.StepFrames(30, kTick);  // 0.47 s
  EXPECT_FALSE(loaded->activeSelf());
  // Thirty frames are 0.469 s and thirty-three are 0.516 s, one on each side of the half second.
  world.StepFrames(3, kTick);
  EXPECT_TRUE(loaded->activeSelf()) << "back half a second after the shot";
  // A rocket soldier's launcher reloads in a second and spends nothing.
  rocket->isPlayer = false;
  rocket->Busy = 0;
  rocket->Fire({0, 1, 30});
  world.StepFrames(60, kTick);
  EXPECT_FALSE(loaded->activeSelf());
  // Sixty frames are 0.9375 s and sixty-five are 1.016 s, which brackets the one-second reload.
  world.StepFrames(5, kTick);
  EXPECT_TRUE(loaded->activeSelf());
  EXPECT_EQ(ammo, 1);
}

TEST_F(PlayerWeapons, TheGrenadeLeavesHalfASecondIntoTheThrowAndCountsAtPointNine) {
  WeaponBase* w = Gun(801);
  w->Fire({2, 0, 15});
  // Fire itself only starts the throw: the aim display is paused and hidden and the animation
  // begins, but there is no projectile yet.
  EXPECT_TRUE(aimPaused);
  EXPECT_EQ(aimHidden, 1);
  EXPECT_EQ(animations, 1);
  world.StepFrames(31, kTick);  // 0.484 s
  EXPECT_TRUE(pool->ActiveProjectiles.empty());
  // Thirty-three frames are 0.516 s, just past the release.
  world.StepFrames(2, kTick);
  ASSERT_EQ(pool->ActiveProjectiles.size(), 1u);
  auto* grenade = dynamic_cast<PathProjectile*>(pool->ActiveProjectiles[0]);
  ASSERT_NE(grenade, nullptr);
  EXPECT_NEAR(engine::math::Distance(grenade->positions.back(), {2, 0, 15}), 0, 1e-4f);
  // The grenade is already in the air but is not counted yet. That comes at 0.9 s, together with
  // the end of the aim pause.
  EXPECT_EQ(ammo, 0);
  world.StepFrames(25, kTick);  // 0.906 s
  EXPECT_EQ(ammo, 1);
  EXPECT_FALSE(aimPaused);
}

TEST_F(PlayerWeapons, VehicleGunRecoilRunsEveryFrameAndSettlesForBothGuns) {
  engine::GameObject* mount = world.CreateObject("mount");
  JeepGunRecoil recoil;
  // A generator of its own with a fixed seed makes the rattle the same on every run. The world is
  // never stepped here; the test drives the recoil alone.
  engine::Random random(3);
  // Gun 902 kicks the mount back at once and it is home after the next frame.
  recoil.JeepShotShake(902, &mount->transform());
  // The kick is applied by the call itself, before any Step.
  EXPECT_EQ(mount->transform().localPosition(), Vector3(0, 0, -0.1f));
  recoil.Step(1.0f / 60, 902, &mount->transform(), random);
  EXPECT_EQ(mount->transform().localPosition(), Vector3(0, 0, 0));
  // Gun 901 rattles along the mount's forward axis for 0.2 s, then sits at home.
  recoil.JeepShotShake(901, &mount->transform());
  bool moved = false;
  // Eleven frames of 1/60 s are 0.183 s, so about 0.017 s of the 0.2 s is left, below the 0.05
  // checked after the loop.
  for (int i = 0; i < 11; ++i) {
    recoil.Step(1.0f / 60, 901, &mount->transform(), random);
    const Vector3 p = mount->transform().localPosition();
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    // Collected over all frames, because a single random offset may happen to be zero.
    moved |= p.z != 0;
  }
  EXPECT_TRUE(moved);
  EXPECT_LT(recoil.shotTime, 0.05f);
  // Three more frames bring the total to 0.233 s, past the end of the shake, so the mount must be
  // exactly home again.
  for (int i = 0; i < 3; ++i) recoil.Step(1.0f / 60, 901, &mount->transform(), random);
  EXPECT_EQ(mount->transform().localPosition(), Vector3(0, 0, 0));
  EXPECT_LE(recoil.shotTime, 0.0f);
}

}  // namespace
}  // namespace weapons_test
