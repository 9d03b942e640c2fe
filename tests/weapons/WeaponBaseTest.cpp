// The weapon base and factory: the fire gate on scene time across time-scale changes, the
// muzzle and flash lookup, the bullet row swap, and which class each gun and enemy gets.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "tables/CsvUtils.h"
#include "tests/weapons/WeaponFixture.h"
#include "weapons/WeaponBase.h"
#include "weapons/WeaponFactory.h"
#include "weapons/WeaponFeedback.h"
#include "weapons/WeaponPlayer.h"
#include "weapons/WeaponRocket.h"

namespace weapons_test {
namespace {

using _Scripts::CsvDataUtil::CsvUtils;

// A stand-in for an enemy weapon class registered under the enemy class's name.
class StandInEnemyWeapon : public WeaponBase {
 public:
  const char* TypeName() const override { return "StandInEnemyWeapon"; }
};

class Weapons : public WeaponFixture {
 protected:
  void SetUp() override {
    WeaponFixture::SetUp();
    // The base SetUp creates the pool without calling Init. A template has to be replaced before
    // Init, so ScriptTemplate comes too late once this SetUp has run.
    pool->Init();
    WeaponFeedback::Of(world).reduceBullet = [this] { ++ammoSpent; };
  }
  // An ordinary gun on its holder, with an exact binary fire interval so frame sums are exact.
  WeaponBase* Rifle() {
    engine::GameObject* holder = world.CreateObject("holder");
    WeaponBase* w = WeaponFactory::AddPlayerWeapon(101, holder, GunModel({0, 1, 0}));
    // Replaces the interval taken from the bullet row, so it has to follow AddPlayerWeapon. At
    // 1/64 s a frame, 0.125 s is eight frames.
    w->ShotDelta = 0.125f;
    return w;
  }
  // Calls Fire once a frame for `frames` frames of 1/64 s; the shots that left.
  int FireEveryFrame(WeaponBase& w, int frames) {
    // Earlier shots may still be in the list, so the result is a difference. It equals the shots
    // fired only while no projectile leaves the list during these frames.
    const size_t before = pool->ActiveProjectiles.size();
    for (int i = 0; i < frames; ++i) {
      w.Fire({0, 1, 30});
      world.Step(1.0f / 64);
    }
    return static_cast<int>(pool->ActiveProjectiles.size() - before);
  }
  int ammoSpent = 0;
};

TEST_F(Weapons, TheFireGateFollowsSceneTimeAcrossTimeScaleChanges) {
  WeaponBase* w = Rifle();
  // At scale 1 shots leave on frames 0, 8 and so on up to 56, which makes eight. At 0.5 the
  // interval takes 16 frames, giving four. At 0.0001 all 64 frames add only 0.0001 s, so just the
  // first call fires. The last case repeats the first to show that the slow scales leave nothing
  // behind.
  struct Case {
    float scale;
    int frames, shots;
  };
  // Each case starts with the gate open: one second of frames apart.
  for (const Case& c : {Case{1, 64, 8}, Case{0.5f, 64, 4}, Case{0.0001f, 64, 1}, Case{1, 64, 8}}) {
    world.time().timeScale = c.scale;
    // Zero already lies in the past for the later cases. The next Busy has to count from the
    // shot's own time; counted from this zero, the gate would stay open for several frames and the
    // shots would be too many.
    w->Busy = 0;
    ammoSpent = 0;
    EXPECT_EQ(FireEveryFrame(*w, c.frames), c.shots) << c.scale;
    EXPECT_EQ(ammoSpent, c.shots) << "one unit a shot, none for a refused call";
  }
  // Paused mid-interval: the rest of the interval runs once time flows again.
  world.time().timeScale = 0.0001f;
  w->Busy = 0;
  EXPECT_EQ(FireEveryFrame(*w, 64), 1);
  // The shot left at t, so Busy is t + 0.125. Fire comes ahead of Step, so the eighth call happens
  // at about t + 0.1095 and is refused, while the ninth happens at about t + 0.1251 and fires.
  world.time().timeScale = 1;
  // 1e-4 s of the 0.125 went by while paused: eight more frames are not quite enough.
  EXPECT_EQ(FireEveryFrame(*w, 8), 0);
  EXPECT_EQ(FireEveryFrame(*w, 1), 1);
}

TEST_F(Weapons, ACallAtExactlyBusyFiresAndOneJustBeforeDoesNot) {
  WeaponBase* w = Rifle();
  world.Step(1.0f / 64);
  // Half a frame ahead of now. No Step follows, so scene time stands still and Busy can be set to
  // exactly now further down.
  w->Busy = WeaponBase::SceneTime() + 1.0f / 128;
  EXPECT_TRUE(w->IsBusy());
  w->Fire({0, 1, 30});
  EXPECT_TRUE(pool->ActiveProjectiles.empty());
  w->Busy = WeaponBase::SceneTime();
  EXPECT_FALSE(w->IsBusy());
  w->Fire({0, 1, 30});
  EXPECT_EQ(pool->ActiveProjectiles.size(), 1u);
  EXPECT_FLOAT_EQ(w->Busy, WeaponBase::SceneTime() + 0.125f);
}

TEST_F(Weapons, ResetBulletChangesTheBulletButNotTheInterval) {
  engine::GameObject* holder = world.CreateObject("holder");
  WeaponBase* w = WeaponFactory::AddPlayerWeapon(101, holder, GunModel({0, 1, 0}));
  EXPECT_EQ(w->BulletId, 1101);
  EXPECT_FLOAT_EQ(w->ShotDelta, CsvUtils::GetBullet(1101)->interval);
  w->ResetBullet(1401);
  w->Fire({0, 1, 30});
  ASSERT_EQ(pool->ActiveProjectiles.size(), 1u);
  // Read from the projectile in the pool, which shows that the new bullet reached the shot and not
  // just the weapon's field.
  EXPECT_EQ(pool->ActiveProjectiles[0]->BulletId, 1401);
  EXPECT_FLOAT_EQ(pool->ActiveProjectiles[0]->Speed, CsvUtils::GetBullet(1401)->speed);
  EXPECT_FLOAT_EQ(w->ShotDelta, CsvUtils::GetBullet(1101)->interval);
}

TEST_F(Weapons, APlayerGunTakesItsMuzzleAndFlashFromTheGunModelsDirectChildren) {
  engine::GameObject* holder = world.CreateObject("holder");
  engine::GameObject* gun = GunModel({0, 1, 0}, {0.1f, 0, 0.6f});
  WeaponBase* w = WeaponFactory::AddPlayerWeapon(101, holder, gun);
  ASSERT_NE(w->TransformShot, nullptr);
  EXPECT_EQ(w->TransformShot->gameObject().name(), "Shoot");
  ASSERT_NE(w->FxFire, nullptr);
  EXPECT_FALSE(w->FxFire->activeSelf()) << "the flash is hidden between shots";
  w->Fire({0.1f, 1, 30});
  ASSERT_EQ(pool->ActiveProjectiles.size(), 1u);
  // The gun stands at (0, 1, 0) and its muzzle at local (0.1, 0, 0.6); the shot starts at their
  // sum.
  EXPECT_EQ(pool->ActiveProjectiles[0]->transform().position(), engine::Vector3(0.1f, 1, 0.6f));
  EXPECT_TRUE(w->FxFire->activeSelf());
  // 0.15 s leaves about three frames beyond the 0.1 s, so rounding to whole frames cannot decide
  // the result.
  world.StepSeconds(0.15f, 1.0f / 64);
  EXPECT_FALSE(w->FxFire->activeSelf()) << "hidden again 0.1 s after the shot";
}

TEST_F(Weapons, AnEnemyWeaponFindsTheFirstActiveShootAndOnlyADirectFlash) {
  engine::GameObject* body = world.CreateObject("enemy");
  engine::GameObject* hidden = world.CreateObject("hiddenArm", &body->transform());
  world.CreateObject("Shoot", &hidden->transform());
  // Only the parent is switched off, not the "Shoot" below it, so the lookup has to judge activity
  // through the parents to pass this one over.
  hidden->SetActive(false);
  engine::GameObject* arm = world.CreateObject("arm", &body->transform());
  engine::GameObject* muzzle = world.CreateObject("Shoot", &arm->transform());
  world.CreateObject("FireRoot", &arm->transform());  // not a direct child of the weapon's object
  auto* w = body->AddComponent<StandInEnemyWeapon>();
  w->Initialize(E_ProjectileType::Enemy0, 2101);
  EXPECT_EQ(w->TransformShot, &muzzle->transform());
  EXPECT_EQ(w->FxFire, nullptr);
  EXPECT_FLOAT_EQ(w->ShotDelta, CsvUtils::GetBullet(2101)->interval);
  engine::GameObject* flash = world.CreateObject("FireRoot", &body->transform());
  // A second Initialize repeats the lookup, so it picks up the flash added since.
  w->Initialize(E_ProjectileType::Enemy0, 2101);
  EXPECT_EQ(w->FxFire, flash);
  EXPECT_FALSE(flash->activeSelf());
}

TEST_F(Weapons, EachGunRowGetsItsWeaponClassFiringItsOwnKind) {
  struct Case {
    int gunId;
    std::string weapon;
  };
  // The first digit does not settle the class: 501 and 503 differ, and so do 901 and 902.
  for (const Case& c :
       {Case{101, "WeaponPlayer"}, Case{304, "WeaponPlayer"}, Case{501, "WeaponPlayer"}, Case{503, "WeaponGatling"},
        Case{601, "WeaponShotGun"}, Case{701, "WeaponRocket"}, Case{801, "WeaponGrenade"}, Case{901, "WeaponFirstJeep"},
        Case{902, "WeaponPlayer"}, Case{903, "WeaponPlayer"}}) {
    engine::GameObject* holder = world.CreateObject("holder" + std::to_string(c.gunId));
    WeaponBase* w = WeaponFactory::AddPlayerWeapon(c.gunId, holder, GunModel({0, 1, 0}));
    ASSERT_NE(w, nullptr) << c.gunId;
    EXPECT_EQ(w->TypeName(), c.weapon) << c.gunId;
    EXPECT_EQ(w->ProjectileType(), GunProjectileType(c.gunId));
    EXPECT_EQ(w->BulletId, CsvUtils::GetGun(c.gunId)->bullet);
    EXPECT_TRUE(w->isPlayer);
  }
  EXPECT_EQ(WeaponFactory::AddPlayerWeapon(999, world.CreateObject("x"), nullptr), nullptr);
}

TEST_F(Weapons, TheRocketLauncherFindsItsLoadedRocketInTheModel) {
  engine::GameObject* gun = GunModel({0, 1, 0});
  // The rocket hangs two levels below the gun, deeper than the direct children searched for the
  // flash.
  engine::GameObject* tube = world.CreateObject("tube", &gun->transform());
  engine::GameObject* loaded = world.CreateObject("Qiang14_1", &tube->transform());
  auto* rocket = dynamic_cast<WeaponRocket*>(WeaponFactory::AddPlayerWeapon(701, world.CreateObject("holder"), gun));
  ASSERT_NE(rocket, nullptr);
  EXPECT_EQ(rocket->fakeBullet, loaded);
}

TEST_F(Weapons, EnemyResourcesGetTheirWeaponClassByExactName) {
  engine::ComponentRegistry::Register<StandInEnemyWeapon>("WeaponEnemy");
  struct Case {
    const char* res;
    const char* weapon;  // TypeName of what is attached, "" for nothing
  };
  for (const Case& c : {Case{"enemy0", "StandInEnemyWeapon"}, Case{"enemy2_1", "StandInEnemyWeapon"},
                        Case{"enemy3", "WeaponRocket"}, Case{"enemy3_2", "WeaponRocket"}, Case{"Enemy0", ""},
                        Case{"enemy4", ""}, Case{"enemy2_2", ""} /* its class is not registered here */}) {
    engine::GameObject* obj = world.CreateObject(c.res);
    WeaponBase* w = WeaponFactory::AddEnemyWeapon(obj, c.res);
    EXPECT_EQ(w ? std::string(w->TypeName()) : std::string(), c.weapon) << c.res;
    EXPECT_EQ(obj->GetComponent<WeaponBase>(), w) << c.res;
  }
  // The name resolves although attaching gave null, so that null comes from the registry and not
  // from the name mapping.
  EXPECT_EQ(WeaponFactory::EnemyWeaponClass("enemy2_2"), "WeaponFire1");
}

}  // namespace
}  // namespace weapons_test
