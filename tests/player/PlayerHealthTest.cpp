// Hits on the player: helmets and armour, health, the bar, the flash, death and revive.

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "level/GameMode.h"
#include "tests/player/PlayerFixture.h"

namespace player_test {
namespace {

// Checks what a hit does to the soldier, from helmet points and health to the bar, the flash,
// death and revive. The fixture starts each test on level 2 with the fight on, and the tests pass
// projectiles straight to OnHit, without going through the hit box. Results are read from the
// player's fields and from the counters that the inherited hooks raise.
class PlayerHealth : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    BootLevel(2);
    // Must follow BootLevel, which sets the player and the hooks it uses. If the fight is not
    // reached, the failure is fatal and gtest skips the test body.
    StartFight();
  }
};

// Slot 0 of the arrays is the helmet and slot 1 the armour; index is the slot in use when the hit
// lands.
struct HelmetCase {
  const char* name;
  std::array<int, 2> helmets;
  int index;
  bool missile;
  std::array<int, 2> helmetsAfter;
  int indexAfter;
  int healthLost;
};

class HelmetHits : public PlayerHealth, public ::testing::WithParamInterface<HelmetCase> {};

TEST_P(HelmetHits, TakeThePointOrTheHealth) {
  const HelmetCase c = GetParam();
  player->helmetNum = c.helmets;
  player->helmetIndex = c.index;
  const int hp = player->hp;
  player->OnHit(c.missile ? Missile() : EnemyBullet(), false);
  EXPECT_EQ(player->helmetNum, c.helmetsAfter);
  EXPECT_EQ(player->helmetIndex, c.indexAfter);
  EXPECT_EQ(hp - player->hp, c.healthLost);
  // An absorbed hit raises the helmet display, one that costs health reports its direction
  // instead. Both counters start at zero because each case gets a new fixture.
  EXPECT_EQ(helmetShows, c.healthLost == 0 ? 1 : 0);
  EXPECT_EQ(hitDirections.size(), c.healthLost == 0 ? 0u : 1u);
  EXPECT_TRUE(player->isWhite) << "every hit flashes";
}

// The slot in use decides, not the sum: {0, 2} at index 0 loses 10 health, yet at index 1 it
// becomes {0, 1}. The index moves on in the same hit that empties slot 0, so {1, 2} becomes {0, 2}
// with index 1.
INSTANTIATE_TEST_SUITE_P(
    Player, HelmetHits,
    ::testing::Values(HelmetCase{"MissileGoesThroughTheHelmet", {2, 0}, 0, true, {2, 0}, 0, 60},
                      HelmetCase{"BulletTakesAHelmetPoint", {2, 0}, 0, false, {1, 0}, 0, 0},
                      HelmetCase{"LastPointHandsOverToTheArmour", {1, 2}, 0, false, {0, 2}, 1, 0},
                      HelmetCase{"EmptyCurrentHelmetCostsHealthEvenWithArmourLeft", {0, 2}, 0, false, {0, 2}, 0, 10},
                      HelmetCase{"ArmourAloneTakesTheHit", {0, 2}, 1, false, {0, 1}, 1, 0},
                      HelmetCase{"LastArmourPointWithNoHelmetLeft", {0, 1}, 1, false, {0, 0}, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerHealth, EmptiedHelmetBreaksOffAndTheArmourGoesOn) {
  player->helmetNum = {1, 2};
  player->helmetIndex = 0;
  player->OnHit(EnemyBullet(), false);
  // The broken helmet drops and goes 2 s later; the armour sits on the head.
  StepSeconds(2.5f);
  EXPECT_FALSE(gm->helmetObj[0]->activeSelf());
  EXPECT_TRUE(gm->helmetObj[1]->activeSelf());
  EXPECT_EQ(gm->helmetObj[1]->transform().parent()->gameObject().name(), "Bip001 Head");
}

TEST_F(PlayerHealth, HitsOutsideTheFightingViewsAreIgnored) {
  for (E_PlayerState s :
       {E_PlayerState::Start, E_PlayerState::Move, E_PlayerState::Death, E_PlayerState::Win, E_PlayerState::LookBoss}) {
    player->State = s;
    const int hp = player->hp;
    player->OnHit(EnemyBullet(), false);
    EXPECT_EQ(player->hp, hp) << static_cast<int>(s);
  }
}

TEST_F(PlayerHealth, BurningCostsTheBossBurnDamage) {
  const int hp = player->hp;
  player->OnHit(EnemyBullet(), true);
  EXPECT_EQ(hp - player->hp, 15);
}

TEST_F(PlayerHealth, BarHiddenAtFullHealthShownByTheFirstHitThatCostsHealth) {
  EXPECT_FALSE(player->IsHpProgressShown());
  // helmetIndex is left as the level set it, so this counts on slot 0 being in use. The first
  // bullet takes the point, the second takes 10 of 1000 health.
  player->helmetNum = {1, 0};
  player->OnHit(EnemyBullet(), false);  // the helmet takes it
  EXPECT_FALSE(player->IsHpProgressShown());
  player->OnHit(EnemyBullet(), false);
  EXPECT_TRUE(player->IsHpProgressShown());
  EXPECT_FLOAT_EQ(player->HealthPercent(), 990.0f / 1000.0f);
  // The bar rides above the soldier.
  world.Step(kFrame);
  EXPECT_TRUE(player->hpProgress->activeSelf());
}

TEST_F(PlayerHealth, FlashIsTwoPulsesOfHalfASecondAndANewHitRestartsThem) {
  engine::Material& mat = *player->skin->material();
  player->OnHit(EnemyBullet(), false);
  EXPECT_FLOAT_EQ(mat.GetFloat(player->whiteNum), 1);
  StepSeconds(0.25f);
  // The value fades from 1 to 0 in half a second, so 0.25 s gives 1 - 0.25 / 0.5 = 0.5, within
  // about one frame's fade.
  EXPECT_NEAR(mat.GetFloat(player->whiteNum), 0.5f, 0.04f);
  StepSeconds(0.3f);  // into the second pulse
  EXPECT_TRUE(player->isWhite);
  // At 0.55 s the second pulse is 0.05 s old: 1 - 0.05 / 0.5 = 0.9.
  EXPECT_GT(mat.GetFloat(player->whiteNum), 0.8f);
  player->OnHit(EnemyBullet(), false);
  EXPECT_EQ(player->whiteNumNow, 0);
  StepSeconds(1.05f);
  EXPECT_FALSE(player->isWhite);
  EXPECT_FLOAT_EQ(mat.GetFloat(player->whiteNum), 0);
}

TEST_F(PlayerHealth, ExactlyLethalHitKillsAndTheRevivePutsHimBack) {
  // Equal to the bullet's damage, so health lands on exactly 0, which already counts as dead.
  player->hp = 10;
  player->OnHit(EnemyBullet(), false);
  EXPECT_EQ(player->hp, 0);
  EXPECT_EQ(player->HealthPercent(), 0);
  EXPECT_EQ(player->State, E_PlayerState::Death);
  EXPECT_EQ(rig->StateType(), CameraBehaviour::E_State::Death);
  EXPECT_FALSE(player->nowGunObj->activeSelf());
  EXPECT_FALSE(player->IsHpProgressShown());
  EXPECT_EQ(losses, 1);
  ASSERT_TRUE(reviveAction);

  // The lose dialog's video: the mode and the soldier come back.
  player->helmetNum = {0, 1};
  reviveAction();
  player->ReStart();
  EXPECT_EQ(player->State, E_PlayerState::Third);
  EXPECT_EQ(player->hp, gm->hpMax);
  EXPECT_TRUE(player->nowGunObj->activeSelf());
  EXPECT_EQ(player->helmetNum, (std::array<int, 2>{0, 1})) << "helmets stay as they were";
  EXPECT_EQ(rig->StateType(), CameraBehaviour::E_State::ThirdPerson);
}

TEST_F(PlayerHealth, EnemiesTakeTheBarrelBlastOrTheBulletAttack) {
  EXPECT_EQ(Player::GetDamage(Shot(E_ProjectileType::Explorer, -1)), 300);
  EXPECT_EQ(Player::GetDamage(Shot(static_cast<E_ProjectileType>(401), 1401)), 450);
  // A null projectile counts as no damage, so GetDamage must test the pointer before reading the
  // kind.
  EXPECT_EQ(Player::GetDamage(nullptr), 0);
}

}  // namespace
}  // namespace player_test
