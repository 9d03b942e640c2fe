// The supply dialog in a real level on the shipped game scene: the entry run ends at the
// crate, the level waits while the offer is open, the first pick is free and later ones cost
// a video, taps during an animation are ignored, and the third pick (or the close button)
// lets the fight go on.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <variant>

#include "engine/ui/RichText.h"
#include "level/GameManager.h"
#include "level/ModeStateManager.h"
#include "level/SupplyManager.h"
#include "tests/ui/RewardDialogFixture.h"
#include "ui/menus/DialogSupply.h"
#include "ui/menus/GameItem.h"
#include "ui/menus/GameMenu.h"
#include "ui/menus/SupplyItem.h"

namespace shell_test {
namespace {

using _Scripts::CsvDataUtil::CsvUtils;

class SupplyDialogTest : public RewardDialogFixture {
 protected:
  // Play from the start menu until the entry run has reached the crate.
  DialogSupply& PlayToCrate() {
    ShellManager& shell = BootShell();
    gm = GameManager::Instance;
    shell.SetActiveMenu(E_MenuType::GameMenu);
    DialogSupply* d = nullptr;
    for (int f = 0; f < 60 * 20 && !d; ++f) {
      Frames(1);
      d = Top<DialogSupply>();
    }
    EXPECT_NE(d, nullptr) << "the entry run ends at the crate";
    return *d;
  }
  void TapItem(DialogSupply& d, int i) {
    SupplyItem* item = d.items[static_cast<size_t>(i)];
    ASSERT_NE(item, nullptr);
    TapOn(item->transform().Find("plate")->gameObject());
  }
  // Supply types of the items still to pick, and of each pick made.
  GameManager* gm = nullptr;
};

TEST_F(SupplyDialogTest, ThreePicksCloseTheDialogAndTheFightGoesOn) {
  TestPlatform(true);  // every video watched at once
  DialogSupply& d = PlayToCrate();
  SupplyManager& supply = *gm->supplyManager;
  EXPECT_FALSE(gm->isGameStart) << "the level waits";
  EXPECT_TRUE(supply.IsSupplyOpen());
  ASSERT_EQ(d.offerNum, 3);
  TapItem(d, 0);  // while the panel pops in
  EXPECT_EQ(d.selectNum, 0);
  Back();
  EXPECT_EQ(Top<DialogSupply>(), &d) << "the back key leaves it open";
  Seconds(1);
  ASSERT_TRUE(d.IsStart);
  EXPECT_FALSE(Shown(d.buttonClose)) << "no close before the first pick";

  int guns = 0;
  for (SupplyItem* item : d.items) guns += item->type == SupplyItem::Gun;
  TapItem(d, 1);
  EXPECT_FALSE(d.IsStart) << "the pick animates";
  TapItem(d, 2);  // ignored while it runs
  Seconds(2);
  EXPECT_EQ(d.selectNum, 1);
  EXPECT_FALSE(Shown(&d.items[1]->gameObject()));
  EXPECT_TRUE(Shown(d.buttonClose));
  EXPECT_TRUE(Shown(d.items[0]->button)) << "the others now cost a video";
  EXPECT_TRUE(Shown(d.items[2]->button));
  EXPECT_FALSE(gm->isGameStart);

  TapItem(d, 2);
  Seconds(2);
  EXPECT_EQ(d.selectNum, 2);
  TapItem(d, 0);
  Seconds(2);
  EXPECT_EQ(OpenDialogs(), 0u) << "the third pick closes it";
  EXPECT_TRUE(gm->isGameStart) << "the fight goes on";
  EXPECT_FALSE(supply.IsSupplyOpen());
  EXPECT_EQ(supply.nowNum, 1 + guns) << "each gun went into the next slot";
  auto* hud = dynamic_cast<GameMenu*>(ShellManager::Instance->activeMenu);
  ASSERT_NE(hud, nullptr);
  for (int s = 1; s < SupplyManager::gunLen; ++s)
    EXPECT_EQ(hud->items[static_cast<size_t>(s)]->gameObject().activeSelf(),
              supply.gunArry[static_cast<size_t>(s)] != -1)
        << "slot " << s;
  EXPECT_EQ(host.CountCalls(kShowVideo), 0);
}

TEST_F(SupplyDialogTest, WithoutAVideoLaterPicksSayNoConnectionAndCloseResumesTheLevel) {
  TestPlatform(false);
  host.AnswerBool(kVideoReady, false);
  DialogSupply& d = PlayToCrate();
  Seconds(1);
  TapItem(d, 2);
  Seconds(2);
  ASSERT_EQ(d.selectNum, 1);
  TapItem(d, 0);
  const auto toasts = host.CallsTo("showToastLong");
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(std::get<std::string>(toasts[0].args.at(0)), "NO INTERNET CONNECTION");
  EXPECT_EQ(d.selectNum, 1) << "nothing picked";
  EXPECT_TRUE(d.IsStart);

  host.AnswerBool(kVideoReady, true);
  TapItem(d, 0);
  ASSERT_EQ(host.CountCalls(kShowVideo), 1);
  TapOn(*d.buttonClose);  // closed before the video came back
  EXPECT_TRUE(gm->isGameStart);
  EXPECT_TRUE(gm->supplyObj->activeSelf());
  Seconds(0.3f);
  EXPECT_EQ(OpenDialogs(), 0u);
  host.Fire("VideoAdsClosedCallBack", "1");  // late: the dialog has gone
  Seconds(0.4f);
  EXPECT_FALSE(gm->supplyObj->activeSelf()) << "the crate goes half a second later";
}

TEST_F(SupplyDialogTest, ACoinSupplyShowsItsPileAndCountsIntoTheCounter) {
  TestPlatform(true);
  DialogSupply& d = PlayToCrate();
  int coinRow = -1;
  for (int id : CsvUtils::GetSupplyIndex())
    if (CsvUtils::GetSupply(id)->type == SupplyItem::Coins) coinRow = id;
  ASSERT_NE(coinRow, -1);
  d.items[1]->Set(1, coinRow);  // this offer's middle place holds coins
  d.items[1]->transform().SetLocalScale(engine::Vector3{0});
  Seconds(1);
  const int before = gm->moneyNum;
  TapItem(d, 1);
  const int coins = gm->moneyNum - before;
  ASSERT_TRUE(coins == 50 || coins == 75 || coins == 100) << coins;
  const int pile = coins == 50 ? 0 : coins == 75 ? 1 : 2;
  for (int k = 0; k < 3; ++k) EXPECT_EQ(Shown(d.items[1]->coinArry[static_cast<size_t>(k)]), k == pile);
  EXPECT_FALSE(Shown(d.items[1]->coinObj));
  Seconds(1.5f);
  EXPECT_EQ(d.labelMoney->text(), std::to_string(before + coins)) << "counted in";
  Seconds(1);
  EXPECT_EQ(d.selectNum, 1);
  EXPECT_TRUE(d.IsStart);
}

TEST_F(SupplyDialogTest, WhileNothingAnimatesTheItemsShineInTurnSkippingThoseTaken) {
  TestPlatform(true);
  DialogSupply& d = PlayToCrate();
  Seconds(1);
  ASSERT_TRUE(d.IsStart);
  EXPECT_EQ(d.nowIndex, 2);
  Seconds(2.1f);  // the first shine two seconds after the panel is in, then every three
  EXPECT_EQ(d.nowIndex, 1);
  Seconds(3);
  EXPECT_EQ(d.nowIndex, 0);
  Seconds(3);
  EXPECT_EQ(d.nowIndex, 2);
  TapItem(d, 1);
  Seconds(6);  // no shine while the pick runs; then 2 and 0 take turns
  EXPECT_FALSE(Shown(&d.items[1]->gameObject()));
  for (int i = 0; i < 4; ++i) {
    Seconds(3);
    EXPECT_NE(d.nowIndex, 1) << "the taken item is skipped";
  }
}

// The dialogs a level may open are made when it is set up and wait unwoken; each crate takes a
// fresh one, never the one a player has already picked from.
TEST_F(SupplyDialogTest, EachCrateGetsAFreshDialogMadeAtTheLevelsSetUp) {
  TestPlatform(true);
  ShellManager& shell = BootShell();
  gm = GameManager::Instance;
  shell.SetActiveMenu(E_MenuType::GameMenu);  // the level is set up
  engine::GameObject* spares = world.FindByName("SpareDialogs", true);
  ASSERT_NE(spares, nullptr);
  EXPECT_FALSE(spares->activeInHierarchy());
  const auto waiting = [&](std::string_view name) {
    int n = 0;
    for (engine::Transform* c : spares->transform().children())
      n += c->gameObject().GetComponent<UIDialog>() && c->gameObject().name().starts_with(name);
    return n;
  };
  const int supplies = waiting("DialogSupply");
  EXPECT_EQ(supplies, std::max(1, gm->modeManager->realWaveMaxNum));
  EXPECT_EQ(waiting("DialogWin"), 1);
  EXPECT_EQ(OpenDialogs(), 0u) << "a waiting dialog is not on the back-key stack";

  DialogSupply* d = nullptr;
  for (int f = 0; f < 60 * 20 && !d; ++f) {
    Frames(1);
    d = Top<DialogSupply>();
  }
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(waiting("DialogSupply"), supplies - 1) << "the crate took a waiting copy";
  EXPECT_EQ(d->transform().parent(), shell.popupsRoot);
  Seconds(1);
  TapItem(*d, 0);
  Seconds(2);
  ASSERT_EQ(d->selectNum, 1);
  TapOn(*d->buttonClose);
  Seconds(1);
  ASSERT_EQ(OpenDialogs(), 0u);
  EXPECT_TRUE(gm->isGameStart);

  // The next set-up tops the copies up; the next offer starts from nothing picked.
  shell.PrepareLevelDialogs();
  EXPECT_EQ(waiting("DialogSupply"), supplies);
  gm->supplyManager->OpenSupply();
  DialogSupply* again = Top<DialogSupply>();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(waiting("DialogSupply"), supplies - 1);
  EXPECT_EQ(again->selectNum, 0);
  EXPECT_FALSE(again->IsStart) << "it pops in again";
  Seconds(1);
  EXPECT_TRUE(again->IsStart);
  EXPECT_FALSE(Shown(again->buttonClose)) << "no close before the first pick";
  for (SupplyItem* item : again->items) EXPECT_TRUE(Shown(&item->gameObject()));
  TapItem(*again, 2);
  Seconds(2);
  EXPECT_EQ(again->selectNum, 1) << "the fresh copy answers taps";
}

}  // namespace
}  // namespace shell_test
