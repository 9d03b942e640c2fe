// The key chest's card dialog on the shipped game scene: the prepared prize order, where the
// grand prize falls, the keys and the two video refills, taps that come too early or too
// often, and prizes that are in the save file the moment a card is chosen.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/core/Random.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "tests/ui/RewardDialogFixture.h"
#include "ui/menus/CardItem.h"
#include "ui/menus/DialogOpenCard.h"
#include "ui/menus/DialogRewardGet.h"
#include "ui/menus/DialogWin.h"

namespace shell_test {
namespace {

using _Scripts::CsvDataUtil::CsvUtils;

// Opens the card dialog through the shell and taps its cards with the pointer, so the tests take
// the same route as a player.
class CardDialogTest : public RewardDialogFixture {
 protected:
  DialogOpenCard& OpenCards(int keys = 3) {
    // The keys are saved before the dialog opens, so that it comes up with that many openings.
    LocalDataManager::SetLocalData(LocalDataType::CardNum, keys);
    auto* d = dynamic_cast<DialogOpenCard*>(ShellManager::Instance->ShowDialogOpenCard());
    EXPECT_NE(d, nullptr);
    Seconds(0.5f);  // the bring-in
    return *d;
  }
  // Taps the card in grid cell `cell` through the pointer; its prize shows a second later.
  void TapCard(DialogOpenCard& d, int cell) {
    // itemArry is indexed by grid cell, but rewardType and rewardNum are indexed by opening: the
    // first card tapped takes entry 0 and the second entry 1, whichever cells they lie in.
    CardItem* card = d.itemArry[static_cast<size_t>(cell)];
    ASSERT_NE(card, nullptr);
    TapOn(card->bg->gameObject());
  }
};

TEST(CardDeal, TheGrandPrizeGoesWhereTheCardCountSaysAndTheShuffleLeavesItThere) {
  // A fixed seed makes the 4000 draws below the same on each run.
  engine::Random random(7);
  // Positions count from 0. Position 1 is the second opening, within the first three keys;
  // position 3 is the fourth, which needs a refill by video.
  EXPECT_EQ(DialogOpenCard::GrandPrizePosition(1, random), 1);
  EXPECT_EQ(DialogOpenCard::GrandPrizePosition(2, random), 3);
  // From the third dialog on: 5 % in the first row of openings, 5 % in the second, 90 % late.
  std::array<int, 3> bands{};
  constexpr int kDraws = 4000;
  for (int i = 0; i < kDraws; ++i) {
    // The card counts go round from 3 to 7, which all follow the same odds.
    const int k = DialogOpenCard::GrandPrizePosition(3 + i % 5, random);
    ASSERT_GE(k, 0);
    ASSERT_LE(k, 8);
    // Integer division sorts positions 0 to 2, 3 to 5 and 6 to 8 into the three bands.
    ++bands[static_cast<size_t>(k / 3)];
  }
  // The expected counts are 200, 200 and 3600, with room for 80, 80 and 120 either way. The
  // standard deviations are about 14 and 19, so the limits leave plenty of space for chance.
  EXPECT_NEAR(bands[0], kDraws * 0.05, kDraws * 0.02);
  EXPECT_NEAR(bands[1], kDraws * 0.05, kDraws * 0.02);
  EXPECT_NEAR(bands[2], kDraws * 0.90, kDraws * 0.03);

  for (int k = 0; k < DialogOpenCard::kCards; ++k) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
      engine::Random r(seed);
      // Type 0 is coins and type 1 an item. The grand prize goes into the last slot, and Deal has
      // to move it to k.
      std::array<int, 9> type{}, num = DialogOpenCard::kCoinOrder;
      type[8] = 1;
      num[8] = 202;  // the grand prize, an item
      DialogOpenCard::Deal(type, num, k, r);
      EXPECT_EQ(type[static_cast<size_t>(k)], 1) << "k " << k;
      EXPECT_EQ(num[static_cast<size_t>(k)], 202) << "k " << k;
      // Counting by value ignores the order the shuffle gave. The 1, 3 and 4 entries add up to the
      // eight coin prizes, so none was lost, doubled or overwritten when the grand prize moved.
      std::map<int, int> coins;
      for (int i = 0; i < 9; ++i)
        if (i != k) ++coins[num[static_cast<size_t>(i)]];
      EXPECT_EQ(coins, (std::map<int, int>{{25, 1}, {50, 3}, {100, 4}})) << "k " << k << " seed " << seed;
    }
  }
}

TEST_F(CardDialogTest, TheFirstDialogGivesTheGrandPrizeOnTheSecondOpeningWhicheverCardIsTapped) {
  BootShell();
  LocalDataManager::SetLocalData(LocalDataType::Money, 1000);
  const int grand = CsvUtils::GetIndexByChest(1);
  ASSERT_NE(grand, -1);
  // An owned prize would be dealt as coins instead, and the checks on the gun below would mean
  // nothing.
  ASSERT_FALSE(LocalDataManager::IsHaveRoleOrGun(grand));
  DialogOpenCard& d = OpenCards();
  EXPECT_EQ(d.grandIndex, 1);
  EXPECT_EQ(d.rewardType[1], 1);
  EXPECT_EQ(d.rewardNum[1], grand);
  EXPECT_TRUE(Shown(&d.gunImage->gameObject())) << "the preview shows the grand prize";
  EXPECT_FALSE(Shown(d.coinObj));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Shown(d.cardArry[static_cast<size_t>(i)]));
  // A copy, so the later sums rest on the order as it was dealt.
  const std::array<int, 9> order = d.rewardNum;

  TapCard(d, 7);  // any card: it gets the first prize of the order
  EXPECT_EQ(Saved(LocalDataType::Money), 1000 + order[0]) << "saved at the tap";
  EXPECT_EQ(Saved(LocalDataType::CardNum), 2);
  EXPECT_EQ(Saved(LocalDataType::CardShow), 2) << "this dialog counted once";
  EXPECT_TRUE(Shown(d.cardArry[1]));
  EXPECT_FALSE(Shown(d.cardArry[2])) << "two openings left";
  // The money and keys were checked before this wait; the label and background are looked at once
  // the card has turned over.
  Seconds(1.2f);
  EXPECT_EQ(d.itemArry[7]->labelNum->text(), std::to_string(order[0]));
  EXPECT_EQ(d.itemArry[7]->bg->spriteName(), "best_reward_btm0");

  // The second opening takes entry 1, where this dialog put the grand prize, although cell 0 was
  // tapped.
  TapCard(d, 0);
  EXPECT_TRUE(LocalDataManager::IsHaveRoleOrGun(grand)) << "the grand prize is owned at the tap";
  EXPECT_EQ(Saved(LocalDataType::GunId), grand) << "and equipped";
  Seconds(1.2f);
  auto* get = Top<DialogRewardGet>();
  ASSERT_NE(get, nullptr) << "the item is shown in the prize dialog";
  EXPECT_EQ(get->_index, 3);
  EXPECT_EQ(get->_rewardNum, grand);
  EXPECT_TRUE(Shown(get->buttonContinue));
  EXPECT_FALSE(Shown(get->buttonAd));
  Back();  // back to the cards
  Seconds(0.5f);
  EXPECT_EQ(Top<DialogOpenCard>(), &d) << "the card dialog stays";

  TapCard(d, 4);
  // Entry 1 is missing from the sum because it holds the id of the gun, not an amount of coins.
  EXPECT_EQ(Saved(LocalDataType::Money), 1000 + order[0] + order[2]);
  EXPECT_EQ(Saved(LocalDataType::CardShow), 2);
  EXPECT_EQ(Saved(LocalDataType::CardNum), 0);
  TapCard(d, 5);  // no opening left: ignored
  EXPECT_FALSE(d.itemArry[5]->isShow);
  EXPECT_EQ(d.showNum, 3);
  EXPECT_EQ(Saved(LocalDataType::Money), 1000 + order[0] + order[2]);
}

TEST_F(CardDialogTest, TheSecondDialogNeedsAVideoForTheGrandPrizeAndTwoVideosAreTheMost) {
  // Off the test platform the videos go through the scripted host, so its answers decide what the
  // dialog offers.
  TestPlatform(false);
  host.AnswerBool(kVideoReady, true);
  BootShell();
  // This is the dialog number given to GrandPrizePosition, so 2 puts the grand prize at position
  // 3.
  LocalDataManager::SetLocalData(LocalDataType::CardShow, 2);
  const int grand = CsvUtils::GetIndexByChest(2);
  ASSERT_NE(grand, -1);
  DialogOpenCard& d = OpenCards();
  EXPECT_EQ(d.grandIndex, 3);
  EXPECT_TRUE(Shown(&d.roleImage->gameObject())) << "a character this time";
  TapCard(d, 2);
  // No time is stepped in between, so the card is still turning. The second tap must neither spend
  // a key nor use up an entry of the order.
  TapCard(d, 2);  // the same card again, while it turns over
  EXPECT_EQ(d.showNum, 1);
  EXPECT_EQ(Saved(LocalDataType::CardNum), 2);
  for (int cell : {6, 8}) TapCard(d, cell);
  EXPECT_EQ(d.showNum, 3);
  EXPECT_FALSE(LocalDataManager::IsHaveRoleOrGun(grand)) << "not among the first three";
  Seconds(1.2f);
  EXPECT_FALSE(Shown(d.chooseObj));
  EXPECT_TRUE(Shown(d.buttonAd));
  EXPECT_FALSE(Shown(d.buttonContinue)) << "continue waits 3 s";
  Seconds(2.5f);
  EXPECT_TRUE(Shown(d.buttonContinue));

  d.AdAction();
  ASSERT_EQ(host.CountCalls(kShowVideo), 1);
  // One video adds three openings: showAllNum goes from 3 to 6 and the keys from 0 to 3. The
  // repeated callback and the direct AdDone must add nothing while those openings remain, or the
  // total would run to 9 and beyond.
  host.Fire("VideoAdsClosedCallBack", "1");
  host.Fire("VideoAdsClosedCallBack", "1");  // a stray second callback
  d.AdDone();                                // or one that comes late, with openings left
  EXPECT_EQ(d.showAllNum, 6);
  EXPECT_EQ(Saved(LocalDataType::CardNum), 3);
  EXPECT_TRUE(Shown(d.chooseObj));
  EXPECT_FALSE(Shown(d.buttonContinue));

  // The fourth opening takes entry 3, which is grandIndex, so the character comes now.
  TapCard(d, 0);  // the fourth opening
  EXPECT_TRUE(LocalDataManager::IsHaveRole(grand));
  EXPECT_EQ(Saved(LocalDataType::RoleId), grand);
  Seconds(1.2f);
  ASSERT_NE(Top<DialogRewardGet>(), nullptr);
  // The prize dialog lies over the cards and has to go before the next card can be tapped.
  Top<DialogRewardGet>()->CloseAction();
  Seconds(0.5f);
  TapCard(d, 1);
  TapCard(d, 3);
  Seconds(1.2f);
  d.AdAction();
  host.Fire("VideoAdsClosedCallBack", "1");
  EXPECT_EQ(d.showAllNum, 9);
  // With these, each of the nine cells has been tapped once.
  for (int cell : {4, 5, 7}) TapCard(d, cell);
  EXPECT_EQ(d.showNum, 9);
  EXPECT_EQ(Saved(LocalDataType::CardNum), 0);
  Seconds(1.2f);
  EXPECT_TRUE(Shown(d.buttonFinalContinue)) << "after the second video only the final continue";
  EXPECT_FALSE(Shown(d.buttonAd));
  // The total of nine is reached: neither the request nor a callback without a video may raise it.
  d.AdAction();
  host.Fire("VideoAdsClosedCallBack", "1");
  EXPECT_EQ(host.CountCalls(kShowVideo), 2) << "no third video";
  EXPECT_EQ(d.showAllNum, 9);

  // Nine openings: the coins of the order, 25, three of 50 and four of 100, and the character.
  int coins = 0;
  // The one item is left out since its number is an id. The coins come to 575, and as no money was
  // set beforehand the saved amount is the same.
  for (int i = 0; i < 9; ++i)
    if (d.rewardType[static_cast<size_t>(i)] == 0) coins += d.rewardNum[static_cast<size_t>(i)];
  EXPECT_EQ(coins, 25 + 3 * 50 + 4 * 100);
  EXPECT_EQ(Saved(LocalDataType::Money), coins);

  d.CloseAction();
  Seconds(2);
  EXPECT_TRUE(ShellManager::Instance->IsActive(E_MenuType::StartMenu));
  EXPECT_EQ(OpenDialogs(), 0u);
}

TEST_F(CardDialogTest, WithoutAVideoTheDialogOffersContinueAndAnOwnedGrandPrizeBecomesCoins) {
  TestPlatform(false);
  host.AnswerBool(kVideoReady, false);
  BootShell();
  // The flag must be set before the dialog opens, because the prizes are dealt then.
  LocalDataManager::SetGunFlag(CsvUtils::GetIndexByChest(1));  // the first chest's gun is owned
  DialogOpenCard& d = OpenCards();
  EXPECT_EQ(d.rewardType[1], 0);
  EXPECT_EQ(d.rewardNum[1], DialogOpenCard::kGrandCoins);
  EXPECT_TRUE(Shown(d.coinObj));
  EXPECT_FALSE(Shown(&d.gunImage->gameObject()));
  EXPECT_FALSE(Shown(&d.roleImage->gameObject()));
  for (int cell : {0, 1, 2}) TapCard(d, cell);
  // The amount 250 is written out here, so changing kGrandCoins shows up as a failure.
  EXPECT_EQ(Saved(LocalDataType::Money), d.rewardNum[0] + 250 + d.rewardNum[2]);
  Seconds(1.2f);
  EXPECT_TRUE(Shown(d.buttonNoAd));
  EXPECT_FALSE(Shown(d.buttonAd));
  host.AnswerBool(kVideoReady, true);
  Seconds(1.1f);
  EXPECT_TRUE(Shown(d.buttonAd)) << "readiness is asked again every second";
  // No frame runs before the tap, so the video button is still showing. AdAction has to ask the
  // host again itself and, on a no, fall back to the continue button.
  host.AnswerBool(kVideoReady, false);
  d.AdAction();  // the video went away meanwhile
  EXPECT_EQ(host.CountCalls(kShowVideo), 0);
  EXPECT_FALSE(Shown(d.buttonAd));
  EXPECT_TRUE(Shown(d.buttonContinue));
  EXPECT_EQ(d.showAllNum, 3);
}

TEST_F(CardDialogTest, AWinWithThreeKeysLeadsToTheCardsWithoutAnInterstitial) {
  TestPlatform(false);
  host.AnswerBool(kVideoReady, false);
  // An interstitial is ready from the start, so a count of 0 further down means that this route
  // does not ask for one.
  host.AnswerBool("internalIsAdsInterstitialReady", true);
  ShellManager& shell = BootShell();
  WinLevel(1, 0);
  LocalDataManager::SetLocalData(LocalDataType::CardNum, 3);
  auto* win = dynamic_cast<DialogWin*>(shell.ShowDialogWin());
  ASSERT_NE(win, nullptr);
  Seconds(3);
  win->CloseAction();
  // 1.5 s falls inside the two-second coin flight; one more second goes past it.
  Seconds(1.5f);
  EXPECT_EQ(Top<DialogOpenCard>(), nullptr) << "the coins fly for two seconds first";
  Seconds(1);
  auto* cards = Top<DialogOpenCard>();
  ASSERT_NE(cards, nullptr);
  EXPECT_EQ(host.CountCalls("internalShowAdsInterstitial"), 0);
  Seconds(0.5f);
  EXPECT_EQ(OpenDialogs(), 1u) << "the win dialog has gone";
  int shown = 0;
  // An empty entry counts as not shown, so 9 means that each cell has a visible card.
  for (CardItem* c : cards->itemArry) shown += c && Shown(&c->gameObject());
  EXPECT_EQ(shown, 9);

  // Leaving the cards goes back to the start menu behind the interstitial and the transition.
  cards->CloseAction();
  EXPECT_EQ(host.CountCalls("internalShowAdsInterstitial"), 1);
  Seconds(2);
  EXPECT_TRUE(shell.IsActive(E_MenuType::StartMenu));
  EXPECT_EQ(OpenDialogs(), 0u);
}

TEST_F(CardDialogTest, AWinWithTwoKeysGoesBackToTheMenu) {
  TestPlatform(true);
  ShellManager& shell = BootShell();
  WinLevel(1, 0);
  LocalDataManager::SetLocalData(LocalDataType::CardNum, 2);
  auto* win = dynamic_cast<DialogWin*>(shell.ShowDialogWin());
  ASSERT_NE(win, nullptr);
  Seconds(3);
  win->CloseAction();
  Seconds(3.5f);
  EXPECT_TRUE(shell.IsActive(E_MenuType::StartMenu));
  EXPECT_EQ(OpenDialogs(), 0u);
}

TEST_F(CardDialogTest, PrizesAreInTheSaveFileTheMomentACardIsChosen) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "outpost_card_test";
  // Data left by an earlier run would change the starting money, the owned guns and the dialog
  // count.
  std::filesystem::remove_all(dir);
  engine::StoreOpenResult opened = engine::OpenSqliteStore(dir.string());
  ASSERT_NE(opened.store, nullptr) << opened.error;
  // The world and LocalDataManager get the same store, and both before the shell boots, so that
  // the whole run works on this directory.
  world.SetStore(opened.store.get());
  LocalDataManager::SetStore(opened.store.get());
  BootShell();
  LocalDataManager::SetLocalData(LocalDataType::Money, 40);
  DialogOpenCard& d = OpenCards();
  const int grand = d.rewardNum[1];
  TapCard(d, 3);
  TapCard(d, 8);  // the grand prize; the game ends before either card has turned over

  // A second store opened on the same directory shows what has reached the file, not what the
  // first one may hold in memory.
  engine::StoreOpenResult reopened = engine::OpenSqliteStore(dir.string());
  ASSERT_NE(reopened.store, nullptr) << reopened.error;
  LocalDataManager::SetStore(reopened.store.get());
  EXPECT_EQ(Saved(LocalDataType::Money), 40 + d.rewardNum[0]);
  EXPECT_TRUE(LocalDataManager::IsHaveRoleOrGun(grand));
  // Two of the three keys were spent, one at each tap.
  EXPECT_EQ(Saved(LocalDataType::CardNum), 1);
  EXPECT_EQ(Saved(LocalDataType::CardShow), 2);
  LocalDataManager::SetStore(opened.store.get());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace shell_test
