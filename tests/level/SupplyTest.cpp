// The supply drops on the shipped game scene: the offer of three with its slot and health
// rules, the picks, the recharge of spent supply guns and the pause while the offer is open.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "level/GameManager.h"
#include "level/ModeStateManager.h"
#include "level/SpawnManager.h"
#include "level/SupplyManager.h"
#include "level/SupplyManagerHooks.h"
#include "player/Player.h"
#include "player/PlayerHud.h"
#include "progress/LocalDataManager.h"
#include "tables/CsvUtils.h"
#include "tests/support/GameSceneFixture.h"
#include "util/HelpUtil.h"

namespace supply_test {
namespace {

using _Scripts::CsvData::Supply;
using _Scripts::CsvDataUtil::CsvUtils;

// These match Supply::type in the table rows. The picks test writes the remaining kind, 3, as a
// plain number for its protection rows.
constexpr int kGun = 1;
constexpr int kHealth = 2;
constexpr int kCoins = 4;
// Offers are drawn at random, so a rule is checked over this many draws. A single draw could
// satisfy it by luck, or never reach the case at all.
constexpr int kDraws = 300;

class SupplyTest : public game_test::GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    // The level has to be in the store before Boot, because the game reads its save while
    // starting.
    SaveLevel(2);
    gm = &Boot();
    // A fatal assertion in SetUp keeps the test body from running, so the tests can use gm, supply
    // and gm->player without checking them again.
    ASSERT_FALSE(gm->setUpFailed());
    supply = gm->supplyManager;
    ASSERT_NE(supply, nullptr);
    ASSERT_NE(gm->player, nullptr);
  }

  // The supply rows of one offer.
  std::vector<const Supply*> Offer() {
    // Empty places are left out, so the result can hold fewer than three rows. That is why callers
    // assert a size of 3 before they index into it.
    std::vector<const Supply*> out;
    for (int id : supply->GetSupply())
      if (id != SupplyManager::kNoSupply) out.push_back(CsvUtils::GetSupply(id));
    return out;
  }
  static int Guns(const std::vector<const Supply*>& offer) {
    return static_cast<int>(std::count_if(offer.begin(), offer.end(), [](const Supply* s) { return s->type == kGun; }));
  }
  void Own(std::initializer_list<int> guns) {
    for (int g : guns) LocalDataManager::SetGunFlag(g);
  }
  // Multiplying comes first on purpose: percent / 100 in whole numbers would be 0 for everything
  // below 100. With a maximum of 250, 10 percent gives 25.
  void SetHealth(int percent) { gm->player->hp = gm->hpMax * percent / 100; }

  GameManager* gm = nullptr;
  SupplyManager* supply = nullptr;
};

// ---------------------------------------------------------------- the slot rules

TEST_F(SupplyTest, GunsOfferedFollowTheOwnedGunsAndTheFreeSlots) {
  // The cases build on each other and their order matters. Gun flags are set and not taken back,
  // so "two free slots" lists no guns of its own yet may offer 202, 203 and 302 to 304, all owned
  // since earlier rows; 301 is missing there because it already sits in a slot.
  struct Case {
    const char* name;
    std::vector<int> owned;    // owned from here on, besides the first-run gun
    std::array<int, 3> slots;  // slots 1 to 3
    std::set<int> allowed;     // the only guns that may be offered
    int maxGuns;               // per offer
    bool someGun;              // at least one offer over the draws holds a gun
  };
  // Slot 0 holds the equipped gun. The expected sets presume it is a base gun, so this is checked
  // before any case runs.
  const int base = supply->gunArry[0];
  ASSERT_TRUE(HelpUtil::IsBaseGun(base));
  const Case cases[] = {
      {"only the equipped base gun", {}, {-1, -1, -1}, {}, 0, false},
      {"another owned base gun", {202}, {-1, -1, -1}, {202}, 1, true},
      {"a base gun already in a supply slot", {202, 203}, {202, -1, -1}, {}, 0, false},
      {"one free slot", {301, 302, 303, 304}, {301, 302, -1}, {202, 203, 303, 304}, 1, true},
      {"two free slots", {}, {301, -1, -1}, {202, 203, 302, 303, 304}, 2, true},
      {"three free slots", {}, {-1, -1, -1}, {202, 203, 301, 302, 303, 304}, 2, true},
      {"no free slot", {}, {301, 302, 303}, {}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int g : c.owned) LocalDataManager::SetGunFlag(g);
    // The slots are written after Init so that Init cannot undo them. They go to i + 1 because
    // slot 0 stays with the equipped gun.
    supply->Init();
    for (int i = 0; i < 3; ++i) supply->gunArry[i + 1] = c.slots[i];
    bool anyGun = false;
    int mostGuns = 0;
    for (int d = 0; d < kDraws; ++d) {
      const auto offer = Offer();
      ASSERT_EQ(offer.size(), 3u);
      mostGuns = std::max(mostGuns, Guns(offer));
      int baseGuns = 0;
      for (const Supply* s : offer) {
        if (s->type != kGun) continue;
        anyGun = true;
        EXPECT_TRUE(c.allowed.count(s->content)) << "gun " << s->content;
        // IsBaseGun adds 1 for a base gun. Even where both 202 and 203 are allowed, one offer may
        // hold just one of them.
        baseGuns += HelpUtil::IsBaseGun(s->content);
      }
      EXPECT_LE(baseGuns, 1);
    }
    EXPECT_LE(mostGuns, c.maxGuns);
    EXPECT_EQ(anyGun, c.someGun);
    // The upper bound alone would also pass if two guns never came together, so where two are
    // allowed at least one draw must reach that number.
    if (c.maxGuns == 2) {
      EXPECT_EQ(mostGuns, 2);
    }
  }
}

TEST_F(SupplyTest, TwoOffersOfOneKindKeepThatKindOutOfTheThird) {
  SetHealth(10);  // health weighs most
  int pairs = 0;
  for (int d = 0; d < kDraws; ++d) {
    const auto offer = Offer();
    ASSERT_EQ(offer.size(), 3u);
    if (offer[0]->type == offer[1]->type) {
      // The rule only applies when the first two places share a kind. The pairs are counted so
      // that the test fails, rather than passing without having checked anything, if no such draw
      // turns up.
      ++pairs;
      EXPECT_NE(offer[2]->type, offer[0]->type);
    }
    // The set drops repeated ids, so a size of 3 means three different rows.
    std::set<int> ids;
    for (const Supply* s : offer) ids.insert(s->id);
    EXPECT_EQ(ids.size(), 3u);  // a row is offered once
  }
  EXPECT_GT(pairs, 0);
}

// ---------------------------------------------------------------- health and weights

TEST_F(SupplyTest, TheHealthBandPicksTheWeight) {
  Supply row;
  row.type = kHealth;
  // Each band gets its own weight, so the number returned tells which band was chosen. The edges
  // are the point of the cases: 99.5 still counts as full while 99 falls into the second band, and
  // 75 and 25 belong to the band above them, with 74.9 and 24.9 just below.
  row.HP1 = 1, row.HP2 = 2, row.HP3 = 3, row.HP4 = 4, row.HP5 = 5;
  const std::vector<const Supply*> rows{&row};
  const std::pair<float, int> cases[] = {{100, 1}, {99.5f, 1}, {99, 2},    {75, 2}, {74.9f, 3},
                                         {50, 3},  {25, 4},    {24.9f, 5}, {0, 5}};
  for (auto [x, weight] : cases) EXPECT_EQ(SupplyManager::GetProp(row, false, rows, x), weight) << x;

  // A gun group weighs what its kind's rows weigh together, over the whole table.
  Supply base1{1, kGun, 101, 10, 0, 0, 0, 0}, base2{2, kGun, 202, 7, 0, 0, 0, 0}, level1{3, kGun, 301, 4, 0, 0, 0, 0};
  // At health 100 the first weight counts. Base guns 101 and 202 together give 10 + 7 = 17, while
  // 301 is not a base gun and keeps its own 4. The health row in the list adds its weight to
  // neither.
  const std::vector<const Supply*> guns{&base1, &base2, &level1, &row};
  EXPECT_EQ(SupplyManager::GetProp(base2, true, guns, 100), 17);
  EXPECT_EQ(SupplyManager::GetProp(level1, true, guns, 100), 4);
}

TEST_F(SupplyTest, HealthIsNeverOfferedAtFullHealthAndOftenWhenLow) {
  const std::pair<int, bool> cases[] = {{100, false}, {20, true}};
  for (auto [percent, offered] : cases) {
    SCOPED_TRACE(percent);
    SetHealth(percent);
    // This counts health rows, not offers, and one offer can add more than one. At 20 percent,
    // over 150 rows are expected from 300 offers.
    int health = 0;
    for (int d = 0; d < kDraws; ++d)
      for (const Supply* s : Offer()) health += s->type == kHealth;
    EXPECT_EQ(health > 0, offered);
    if (offered) {
      EXPECT_GT(health, kDraws / 2);
    }
  }
}

// ---------------------------------------------------------------- a pool that runs dry

TEST_F(SupplyTest, APoolThatRunsOutGivesCoinsOrLeavesThePlaceEmpty) {
  // Except for the coins without weight, each row weighs 5 in all five bands, so the health band
  // has no influence here and only the size of the pool decides.
  const Supply health1{1, kHealth, 20, 5, 5, 5, 5, 5}, health2{2, kHealth, 50, 5, 5, 5, 5, 5};
  const Supply coins{3, kCoins, 100, 5, 5, 5, 5, 5}, coinsNoWeight{4, kCoins, 100, 0, 0, 0, 0, 0};
  const Supply gunNotOwned{5, kGun, 305, 5, 5, 5, 5, 5};
  const int none = SupplyManager::kNoSupply;
  struct Case {
    const char* name;
    std::vector<const Supply*> rows;
    // A multiset ignores the order of the places but keeps repeats, so {1, 3, 3} demands the coins
    // row exactly twice.
    std::multiset<int> offer;
  };
  const Case cases[] = {
      {"empty table", {}, {none, none, none}},
      {"one row", {&health1}, {1, none, none}},
      {"two rows of one kind", {&health1, &health2}, {1, 2, none}},
      {"one health row and coins", {&health1, &coins}, {1, 3, 3}},
      {"coins without weight come back when all else is gone", {&gunNotOwned, &health1, &coinsNoWeight}, {1, 4, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int d = 0; d < 20; ++d) {
      const auto ans = supply->GetSupply(c.rows, 100);
      EXPECT_EQ(std::multiset<int>(ans.begin(), ans.end()), c.offer);
    }
  }
}

// ---------------------------------------------------------------- picks

TEST_F(SupplyTest, PickedSuppliesReachThePlayer) {
  const int hpMax = gm->hpMax;
  ASSERT_GT(hpMax, 0);
  Player& player = *gm->player;
  Supply health50{1, kHealth, 50, 0, 0, 0, 0, 0}, health20{2, kHealth, 20, 0, 0, 0, 0, 0};
  // Healing is a share of the maximum, not of the current health, and stops at the maximum. With a
  // maximum of 200, 180 plus 100 is cut to 200, and 100 plus 20 percent becomes 140, not 120.
  const std::tuple<int, const Supply*, int> heal[] = {{hpMax * 9 / 10, &health50, hpMax},
                                                      {hpMax / 2, &health20, hpMax / 2 + 20 * hpMax / 100}};
  for (auto [from, row, to] : heal) {
    player.hp = from;
    // Selet returns the coins gained, so a health pick gives 0.
    EXPECT_EQ(supply->Selet(row), 0);
    EXPECT_EQ(player.hp, to);
  }

  for (int piece : {1, 2}) {
    // The row's content is the piece number counted from 1, while the player's index counts from
    // 0: piece 2 sets helmetIndex to 1 and helmetNum[1] to 2.
    Supply protection{3, 3, piece, 0, 0, 0, 0, 0};
    player.helmetNum = {0, 0};
    supply->Selet(&protection);
    EXPECT_EQ(player.helmetIndex, piece - 1);
    EXPECT_EQ(player.helmetNum[piece - 1], piece);
  }
  Supply badPiece{4, 3, 7, 0, 0, 0, 0, 0};
  supply->Selet(&badPiece);  // nothing, and nothing written past the two pieces
  // The index is still 1 from piece 2, the last valid pick of the loop above.
  EXPECT_EQ(player.helmetIndex, 1);

  std::vector<std::pair<int, int>> shown;
  SupplyManagerHooks::Of(world).showGameItem = [&](int slot, int gun) { shown.emplace_back(slot, gun); };
  Own({301, 202});
  supply->Init();
  Supply supplyGun{5, kGun, 301, 0, 0, 0, 0, 0}, baseGun{6, kGun, 202, 0, 0, 0, 0, 0};
  supply->Selet(&supplyGun);
  supply->Selet(&baseGun);
  EXPECT_EQ(supply->gunArry, (std::array<int, 4>{supply->gunArry[0], 301, 202, -1}));
  EXPECT_EQ(supply->bulletNum[1], SupplyManager::GetBulletNum(301));
  EXPECT_GT(supply->bulletNum[1], 0);
  // nowNum counts the equipped gun too, so two picks make 3. It is also the next slot to fill: 302
  // goes into slot 3, and at 4 the array is full.
  EXPECT_EQ(supply->nowNum, 3);
  EXPECT_TRUE(player.HasGun(301));
  EXPECT_TRUE(player.HasGun(202));
  EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{1, 301}, {2, 202}}));
  Supply more{7, kGun, 302, 0, 0, 0, 0, 0}, evenMore{8, kGun, 303, 0, 0, 0, 0, 0};
  supply->Selet(&more);
  supply->Selet(&evenMore);  // no slot left: dropped
  EXPECT_EQ(supply->gunArry[3], 302);
  EXPECT_EQ(supply->nowNum, 4);
}

TEST_F(SupplyTest, CoinsLeanToOneHundredUpToFiveHundredSavedAndToFiftyAbove) {
  struct Case {
    int r, money, coins;
  };
  // The values of r sit on both sides of each threshold. Up to 500 saved, 0 gives 50, 1 to 19 give
  // 75 and 20 to 99 give 100. Above 500 the shares are mirrored: 0 to 79 give 50, 80 to 98 give 75
  // and only 99 gives 100.
  const Case cases[] = {{0, 500, 50}, {1, 500, 75},  {19, 500, 75}, {20, 500, 100}, {99, 500, 100},
                        {0, 501, 50}, {79, 501, 50}, {80, 501, 75}, {98, 501, 75},  {99, 501, 100}};
  for (const Case& c : cases) EXPECT_EQ(SupplyManager::CoinAmount(c.r, c.money), c.coins) << c.r << " " << c.money;

  const Supply coins{1, kCoins, 100, 0, 0, 0, 0, 0};
  const int before = gm->moneyNum;
  const int got = supply->Selet(&coins);
  // The pick draws its own random number, so the test accepts any of the three amounts and then
  // checks that exactly the returned amount was added.
  EXPECT_TRUE(got == 50 || got == 75 || got == 100) << got;
  EXPECT_EQ(gm->moneyNum, before + got);
}

TEST_F(SupplyTest, ASpentSupplyGunRefillsOnceItsCoolingTimeHasRun) {
  supply->Init();
  // Slots, bullets and timers are set directly instead of through Selet, so both guns start empty
  // with the same second to wait. The checks fall at 0.9 s and 1.1 s, either side of it. Slot 2
  // shows that an elapsed timer alone does not refill a base gun.
  supply->gunArry = {supply->gunArry[0], 301, 202, -1};
  supply->bulletNum = {0, 0, 0, 0};
  supply->gunTime = {0, 1.0f, 1.0f, 0};
  world.StepSeconds(0.9f, kFrame);
  EXPECT_EQ(supply->bulletNum[1], 0);
  world.StepSeconds(0.2f, kFrame);
  EXPECT_EQ(supply->bulletNum[1], SupplyManager::GetBulletNum(301));
  EXPECT_EQ(supply->bulletNum[2], 0);  // base guns count no bullets
}

// ---------------------------------------------------------------- the pause

TEST_F(SupplyTest, TheLevelWaitsAtTheCrateWhileTheOfferIsOpen) {
  int opened = 0;
  std::array<int, 3> offered{};
  SupplyManagerHooks::Of(world).showDialogSupply = [&](SupplyManager& s) {
    ++opened;
    offered = s.GetSupply();
  };
  // Two hooks form a chain: reaching the crate calls this one, OpenSupply then calls the dialog
  // hook above, and that one counts the opening and draws the offer.
  PlayerHud::Of(world).showDialogSupply = [&] { supply->OpenSupply(); };  // as the shell answers the crate
  gm->StartGame();
  // The limit of 1200 frames turns a level that never reaches the crate into a failed assertion
  // instead of an endless loop.
  for (int f = 0; f < 60 * 20 && !opened; ++f) world.Step(kFrame);  // the entry run ends at the crate
  ASSERT_EQ(opened, 1);
  EXPECT_TRUE(supply->IsSupplyOpen());
  EXPECT_FALSE(gm->isGameStart);
  EXPECT_TRUE(gm->IsAiIdle());
  world.StepSeconds(3.0f, kFrame);
  EXPECT_FALSE(gm->isGameStart);  // as long as it takes
  EXPECT_TRUE(gm->supplyObj->activeSelf());

  for (int id : offered) EXPECT_NE(CsvUtils::GetSupply(id), nullptr);
  supply->Selet(offered[0]);
  gm->player->hp = gm->hpMax / 2;  // the bar shows below full health
  // The bar is hidden by hand while health is at half, so its being shown after CloseSupply must
  // come from the closing.
  gm->player->HideHpProgress();
  supply->CloseSupply();
  EXPECT_FALSE(supply->IsSupplyOpen());
  EXPECT_TRUE(gm->isGameStart);
  EXPECT_TRUE(gm->player->IsHpProgressShown());
  supply->CloseSupply();  // closing twice changes nothing
  world.StepSeconds(0.7f, kFrame);
  EXPECT_FALSE(gm->supplyObj->activeSelf());  // the crate goes half a second later
}

TEST_F(SupplyTest, AHeldBackBossWaveStartsWhenTheOfferCloses) {
  ModeStateManager& mode = *gm->modeManager;
  SpawnManager& spawner = *gm->spawnManager;
  ASSERT_FALSE(gm->waveData.empty());
  ASSERT_FALSE(gm->waveData[0].enemyDatas.empty());
  // Wave 0 is made the current one, so the held wave can be compared with waveData[0] below.
  mode.waveNum = 0;
  mode.HoldBossWave();  // the last wave of a boss level waits for the offer
  // The spawner's list is emptied so that anything found in it later was put there by the closing.
  spawner.enemyDatas.clear();
  // An empty function still counts as a dialog, so the offer stays open. A null hook, as in the
  // next test, makes OpenSupply end the offer at once.
  SupplyManagerHooks::Of(world).showDialogSupply = [](SupplyManager&) {};  // stays open
  supply->OpenSupply();
  world.StepSeconds(2.0f, kFrame);
  EXPECT_TRUE(spawner.enemyDatas.empty());
  EXPECT_TRUE(gm->isGenEnemy);
  supply->CloseSupply();
  // No frame is stepped in between: CloseSupply itself hands the wave to the spawner.
  EXPECT_EQ(spawner.enemyDatas, gm->waveData[0].enemyDatas);
}

TEST_F(SupplyTest, WithNothingToShowTheOfferTheLevelGoesOnAtOnce) {
  SupplyManagerHooks::Of(world).showDialogSupply = nullptr;  // no supply dialog in this build
  supply->OpenSupply();
  EXPECT_FALSE(supply->IsSupplyOpen());
  EXPECT_TRUE(gm->isGameStart);
}

}  // namespace
}  // namespace supply_test
