// The effects manager over the shipped effect templates: the pools it builds per quality
// tier, the cyclic cursors (one shared by every gun's holes), the pick-up slots, the wall
// and fire effects, and the flight of a coin to the HUD.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "fx/AudioManager.h"
#include "fx/BulletHole.h"
#include "fx/CoinFx.h"
#include "fx/FxMananger.h"
#include "tables/CsvUtils.h"
#include "tests/fx/GameFixture.h"

namespace fx_test {
namespace {

using _Scripts::CsvDataUtil::CsvUtils;
using engine::Vector3;

// Builds the effect pools from the shipped templates, calls the manager's show methods and checks
// which pooled object was used, where it stands and when it hides. The quality tier must be set
// before the pools are built, because the lowest tier builds none and turns the show methods into
// no-ops, apart from the wall's sound. That sound is why an audio manager is spawned first. Pools
// are used in a cycle, so the expected slot is the number of shows so far modulo the pool size.
// Coins go one step further and report to a receiver when their time is up.
class Fx : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    SpawnAudioManager();
  }
  void Init(Quality tier) {
    QualityManager::currentQuality = tier;
    fx->InitFx();
  }
  static bool Near(const Vector3& a, const Vector3& b) { return engine::math::Distance(a, b) < 1e-4f; }
};

// The low tier still gets every pool at full size; only the lowest goes without. Guns of type 7
// and 8 must have no map entry at all, not an empty one.
TEST_F(Fx, EveryGunThatLeavesHolesGetsAFullPoolUnderTheProjectileRoot) {
  engine::LogCapture log;
  Init(Quality::Low);
  EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 0) << "every effect template is shipped";
  ASSERT_FALSE(fx->isBan);
  for (int id : CsvUtils::GetGunIndex()) {
    const int type = CsvUtils::GetGun(id)->type;
    auto it = fx->holeMap.find(id);
    if (type == 7 || type == 8) {
      EXPECT_EQ(it, fx->holeMap.end()) << id;
      continue;
    }
    ASSERT_NE(it, fx->holeMap.end()) << id;
    ASSERT_EQ(it->second.size(), 10u) << id;
    for (engine::GameObject* hole : it->second) {
      // Everything hangs inactive under the projectile root, so showing an effect only moves and
      // activates an object that already exists.
      EXPECT_EQ(hole->transform().parent(), &projectileRoot->transform());
      EXPECT_FALSE(hole->activeSelf());
      EXPECT_NE(hole->GetComponent<BulletHole>(), nullptr);
    }
  }
  EXPECT_EQ(fx->explorer.size(), 4u);
  EXPECT_EQ(fx->grenade.size(), 4u);
  EXPECT_EQ(fx->coinObj.size(), 4u);
  for (engine::GameObject* o : fx->hpObj) ASSERT_NE(o, nullptr);
  ASSERT_NE(fx->wallObj, nullptr);
  ASSERT_NE(fx->fireObj, nullptr);
  for (engine::GameObject* o : {fx->wallObj, fx->fireObj, fx->coinObj[0], fx->hpObj[2]}) {
    EXPECT_EQ(o->transform().parent(), &projectileRoot->transform());
    EXPECT_FALSE(o->activeSelf());
  }
}

// The types left out differ from those without holes: a type 7 gun leaves no hole but needs a
// flash, while type 9 has holes and no flash.
TEST_F(Fx, EveryGunWithAMuzzleFlashHasItsTemplate) {
  engine::LogCapture log;
  for (int id : CsvUtils::GetGunIndex()) {
    const int type = CsvUtils::GetGun(id)->type;
    if (type == 8 || type == 9) continue;  // grenades and jeep guns show no flash
    EXPECT_NE(engine::Resources::Load("Fx/Fx_Fire" + std::to_string(id)), nullptr) << id;
  }
  EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 0);
}

TEST_F(Fx, TheLowestTierBuildsNothingAndShowsNothingButTheWallStillSounds) {
  // Compared after building and again after all the calls, so neither the pools nor a single show
  // may add an object.
  const size_t objects = world.objectCount();
  engine::LogCapture log;
  Init(Quality::Worst);
  EXPECT_TRUE(fx->isBan);
  EXPECT_EQ(world.objectCount(), objects);
  EXPECT_TRUE(fx->holeMap.empty() && fx->explorer.empty() && fx->coinObj.empty());
  fx->ShowHole({1, 0, 1}, 1101);
  fx->ShowExplorer({1, 0, 1});
  fx->ShowGrenade({1, 0, 1});
  fx->ShowHp({1, 0, 1}, {1, 0, 0, 0}, 50);
  fx->ShowHelmet({1, 0, 1}, {1, 0, 0, 0});
  fx->ShowCoin({1, 0, 1}, 10, 5);
  fx->ShowFire({1, 0, 1}, {1, 0, 0, 0});
  // Must cope with there being no fire object to hide.
  fx->HideFire();
  fx->ShowWall({1, 0, 1});
  // Gives delayed work time to run, so an object or warning that came late would also be noticed.
  Run(3);
  EXPECT_EQ(world.objectCount(), objects);
  EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 0);
  EXPECT_EQ(audio().PlayCount("Audio/Sound/Game_bomb"), 1);
}

// The cursor counts shows of all guns together, not per gun. After eleven rifle holes it stands at
// 11 mod 10 = 1, so the next gun starts at its own slot 1 and its slot 0 stays unused.
TEST_F(Fx, HolesShareOneCursorAcrossGunsAndWrapAtThePoolSize) {
  Init(Quality::High);
  // The map is keyed by gun id, while shots pass bullet ids: 1101 leads to pool 101.
  const auto& rifle = fx->holeMap.at(101);
  const auto& smg = fx->holeMap.at(102);
  for (int i = 0; i < 10; ++i) fx->ShowHole({float(i), 0, 0}, 1101);
  fx->ShowHole({42, 0, 0}, 1101);  // the eleventh reuses slot 0
  EXPECT_TRUE(Near(rifle[0]->transform().position(), {42, 0, 0}));
  EXPECT_TRUE(Near(rifle[9]->transform().position(), {9, 0, 0}));
  EXPECT_EQ(fx->holeNow, 1);
  fx->ShowHole({7, 7, 7}, 1102);  // another gun takes the shared cursor's slot 1
  EXPECT_TRUE(rifle[1]->activeSelf());
  EXPECT_TRUE(smg[1]->activeSelf());
  EXPECT_TRUE(Near(smg[1]->transform().position(), {7, 7, 7}));
  EXPECT_FALSE(smg[0]->activeSelf());
  EXPECT_EQ(fx->holeNow, 2);
  // Ids a multiple of 1000 apart share a pool: the bullet id and the gun id alike.
  fx->ShowHole({3, 3, 3}, 101);
  EXPECT_TRUE(Near(rifle[2]->transform().position(), {3, 3, 3}));
  // Guns without holes leave the cursor where it is.
  fx->ShowHole({3, 3, 3}, 1701);
  // The call with id 101 took slot 2 and moved the cursor to 3; the one with 1701 finds no pool
  // and moves nothing.
  EXPECT_EQ(fx->holeNow, 3);
}

TEST_F(Fx, BurstsHideTwoSecondsAfterTheirFirstShow) {
  Init(Quality::High);
  fx->ShowExplorer({0, 0, 0});  // slot 0
  Run(1.5f);
  // At 1.5 s these take slots 1, 2, 3 and then 0 again. Slot 0 keeps its first timer and hides at
  // 2 s, only half a second after its second show, while slot 1 lasts until 3.5 s.
  for (int i = 0; i < 4; ++i) fx->ShowExplorer({0, 0, 0});  // slot 0 again, timer kept
  engine::GameObject* first = fx->explorer[0];
  EXPECT_TRUE(first->activeSelf());
  Run(0.6f);
  EXPECT_FALSE(first->activeSelf()) << "hid at the first show's time";
  EXPECT_TRUE(fx->explorer[1]->activeSelf());
  Run(1.5f);
  EXPECT_FALSE(fx->explorer[1]->activeSelf());
  // Five shows over four slots: 5 mod 4 = 1.
  EXPECT_EQ(fx->explorerNow, 1);
}

TEST_F(Fx, HealthBurstsUseTheSlotOfTheirContentAndTheHelmetSharesTheLargest) {
  Init(Quality::High);
  struct Case {
    int content, slot;
  };
  // Each pair sits on both sides of a limit: 25 still uses slot 0 and 26 already slot 1, and so on
  // in steps of 25 up to 100.
  const Case cases[] = {{1, 0}, {25, 0}, {26, 1}, {50, 1}, {51, 2}, {75, 2}, {76, 3}, {100, 3}};
  const engine::Quaternion turn = engine::math::Euler(0, 90, 0);
  for (const Case& c : cases) {
    // Shows of different sizes do not hide one another, so all are switched off before each case.
    for (engine::GameObject* o : fx->hpObj) o->SetActive(false);
    fx->ShowHp({float(c.content), 0, 0}, turn, c.content);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(fx->hpObj[s]->activeSelf(), s == c.slot) << c.content;
    EXPECT_TRUE(Near(fx->hpObj[c.slot]->transform().position(), {float(c.content), 0, 0}));
    EXPECT_LT(engine::math::Angle(fx->hpObj[c.slot]->transform().rotation(), turn), 0.01f);
  }
  for (engine::GameObject* o : fx->hpObj) o->SetActive(false);
  fx->ShowHelmet({5, 1, 5}, turn);
  // The helmet has no object of its own: showing it moves the burst of the largest health pack.
  EXPECT_TRUE(fx->hpObj[3]->activeSelf());
  EXPECT_TRUE(Near(fx->hpObj[3]->transform().position(), {5, 1, 5}));
}

TEST_F(Fx, WallBreakSoundsAndShowsForTwoSecondsFireStaysUntilHidden) {
  Init(Quality::High);
  fx->ShowWall({0, 0, 20});
  EXPECT_EQ(audio().PlayCount("Audio/Sound/Game_bomb"), 1);
  EXPECT_TRUE(fx->wallObj->activeSelf());
  EXPECT_TRUE(Near(fx->wallObj->transform().position(), {0, 0, 20}));
  fx->ShowFire({1, 0, 1}, engine::math::Euler(0, 30, 0));
  // Past the wall's two seconds. The fire has no timer and burns until HideFire is called.
  Run(2.1f);
  EXPECT_FALSE(fx->wallObj->activeSelf());
  EXPECT_TRUE(fx->fireObj->activeSelf());
  fx->HideFire();
  EXPECT_FALSE(fx->fireObj->activeSelf());
}

// Keeps each call's values in order, so a test can check what was paid, where, and that it was
// paid just once.
class CoinCatcher : public ICoinReceiver {
 public:
  void ShowCoin(int money, int add, const Vector3& worldPos) override { got.push_back({money, add, worldPos}); }
  struct Got {
    int money, add;
    Vector3 pos;
  };
  std::vector<Got> got;
};

TEST_F(Fx, ACoinRisesLandsAtHeightZeroAndReachesTheHudAfterOneAndAHalfSeconds) {
  Init(Quality::High);
  CoinCatcher hud;
  fx->coinReceiver = &hud;
  // Height 0.5 and upward speed 5 under a gravity of 10 bring the coin back to the ground after
  // about 1.09 s, so it lies there for some 0.4 s before it is paid out.
  fx->ShowCoin({2, 0.5f, 3}, 120, 7);
  CoinFx* coin = fx->coinObj[0]->GetComponent<CoinFx>();
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->vel.y, 5.0f);
  for (float v : {coin->vel.x, coin->vel.z}) {
    EXPECT_GE(std::abs(v), 1.0f);
    EXPECT_LE(std::abs(v), 2.0f);
  }
  const float vx = coin->vel.x;
  float top = 0, lastY = 0.5f;
  int framesRising = 0;
  bool landed = false;
  int landingFrame = 0;
  Vector3 landedAt{};
  // Ends after frame 74, at 1.48 s, just short of the payout.
  for (int frame = 1; frame * kFrame < 1.49f; ++frame) {
    world.Step(kFrame);
    const Vector3 p = fx->coinObj[0]->transform().localPosition();
    if (!landed) {
      if (p.y > lastY) ++framesRising;
      top = std::max(top, p.y);
      if (coin->isStop) {
        landed = true;
        landingFrame = frame;
        landedAt = p;
        EXPECT_EQ(p.y, 0.0f);
        // The coin sinks below zero in one frame, and only the next sets it to height 0 and stops
        // it. That landing frame makes no sideways move, which is why the distance below counts
        // one frame less.
        EXPECT_LT(lastY, 0.0f) << "lands only once it has fallen below the ground";
      }
      lastY = p.y;
    } else {
      EXPECT_EQ(p, landedAt) << "a landed coin keeps its place";
    }
  }
  ASSERT_TRUE(landed);
  // 0.5 s in frames of 0.02 s.
  EXPECT_EQ(framesRising, 25);  // 5 up, 10 down: the turn comes after 0.5 s
  // The rise is 5 * 5 / (2 * 10) = 1.25 above the start; the tolerance allows for moving in whole
  // frames.
  EXPECT_NEAR(top, 0.5f + 1.25f, 0.06f);
  // It moved sideways in every frame before the one it landed in.
  EXPECT_NEAR(landedAt.x, 2 + vx * kFrame * (landingFrame - 1), 1e-3f);
  EXPECT_TRUE(hud.got.empty());
  // Two frames reach 1.52 s, so rounding at exactly 1.5 s does not matter. Exactly one payout is
  // expected all the same.
  world.Step(kFrame);
  world.Step(kFrame);
  ASSERT_EQ(hud.got.size(), 1u);
  EXPECT_EQ(hud.got[0].money, 120);
  EXPECT_EQ(hud.got[0].add, 7);
  EXPECT_TRUE(Near(hud.got[0].pos, landedAt));  // the projectile root sits at the origin
  EXPECT_FALSE(fx->coinObj[0]->activeSelf());
  EXPECT_EQ(fx->coinNow, 1);
}

// Each Show draws a new velocity, so one coin can be shown again and again without waiting for it
// to land. Speeds between -1 and 1 never occur, which keeps coins from dropping straight down.
TEST_F(Fx, CoinsScatterToBothSidesOnBothAxes) {
  Init(Quality::High);
  CoinFx* coin = fx->coinObj[0]->GetComponent<CoinFx>();
  ASSERT_NE(coin, nullptr);
  int positiveX = 0, negativeX = 0, positiveZ = 0, negativeZ = 0;
  for (int i = 0; i < 64; ++i) {
    coin->Show({0, 0, 0}, 0, 1);
    for (float v : {coin->vel.x, coin->vel.z}) {
      EXPECT_GE(std::abs(v), 1.0f);
      EXPECT_LE(std::abs(v), 2.0f);
    }
    (coin->vel.x > 0 ? positiveX : negativeX) += 1;
    (coin->vel.z > 0 ? positiveZ : negativeZ) += 1;
  }
  // The world's seed is fixed: these counts never change from run to run.
  EXPECT_GT(positiveX, 0);
  EXPECT_GT(negativeX, 0);
  EXPECT_GT(positiveZ, 0);
  EXPECT_GT(negativeZ, 0);
}

// The fifth coin goes back to slot 0 and overwrites the first, leaving the cursor at 1. nowPos
// still holds the start position because no frame has run since.
TEST_F(Fx, CoinsTakeTheirSlotsInTurn) {
  Init(Quality::High);
  for (int i = 0; i < 5; ++i) fx->ShowCoin({float(i), 0, 0}, 0, 1);
  EXPECT_EQ(fx->coinNow, 1);
  EXPECT_EQ(fx->coinObj[0]->GetComponent<CoinFx>()->nowPos, (Vector3{4, 0, 0}));
  EXPECT_EQ(fx->coinObj[3]->GetComponent<CoinFx>()->nowPos, (Vector3{3, 0, 0}));
}

}  // namespace
}  // namespace fx_test
