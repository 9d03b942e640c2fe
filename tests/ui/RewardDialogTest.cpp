// The video chest and the prize dialog on the shipped game scene: a prize kept the moment
// the video ends, coins when the prize is missing or owned, the no-video look, taps during
// the chest's opening, and the way back to the win dialog from each source.

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiService.h"
#include "tests/ui/RewardDialogFixture.h"
#include "ui/menus/DialogReward.h"
#include "ui/menus/DialogRewardGet.h"
#include "ui/menus/DialogWin.h"

namespace shell_test {
namespace {

using _Scripts::CsvDataUtil::CsvUtils;

// Runs the dialogs on the booted shell; the two coin prizes share CoinChest, as they differ in
// level and ownership alone.
class RewardDialogTest : public RewardDialogFixture {
 protected:
  void CoinChest(int level, bool own);
};

TEST_F(RewardDialogTest, TheChestsPrizeIsKeptWhenTheVideoEndsAndShownASecondLater) {
  // Off the test platform the video runs through the host, so the test can decide when it ends.
  TestPlatform(false);
  host.AnswerBool(kVideoReady, true);
  ShellManager& shell = BootShell();
  const int prize = CsvUtils::GetIndexByVideo(5);  // a gun
  ASSERT_GE(prize, 100);
  // Saves 10 plus the reward of level 5; the chest must take the reward off again to show 10.
  WinLevel(5, 10);
  shell.ShowResult();  // the level has a video bonus and a video is ready: the chest
  auto* chest = Top<DialogReward>();
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->rewardNum, prize);
  EXPECT_TRUE(chest->isRoleOrGun);
  EXPECT_EQ(chest->labelMoney->text(), "10") << "the counter before the level's coins";
  EXPECT_TRUE(Shown(chest->buttonAd));
  EXPECT_FALSE(Shown(chest->buttonNo));
  Seconds(3.1f);
  EXPECT_TRUE(Shown(chest->buttonNo)) << "no thanks after 3 s";

  chest->AdAction();
  ASSERT_EQ(host.CountCalls(kShowVideo), 1);
  host.Fire("VideoAdsClosedCallBack", "1");
  EXPECT_TRUE(LocalDataManager::IsHaveGun(prize)) << "owned as the video ends";
  EXPECT_EQ(Saved(LocalDataType::GunId), prize) << "a base gun is equipped";
  EXPECT_EQ(chest->animator->currentStateName(), "open");
  EXPECT_FALSE(Shown(chest->buttonNo));
  // From the opening on, neither this callback, the close button nor the back key may change the
  // outcome: no second prize dialog and no early win dialog.
  host.Fire("VideoAdsClosedCallBack", "1");  // a stray second callback
  chest->CloseAction();                      // a tap while the chest opens
  Back();
  EXPECT_EQ(Top<DialogWin>(), nullptr) << "no win dialog over the opening chest";
  Seconds(1.1f);
  auto* get = Top<DialogRewardGet>();
  ASSERT_NE(get, nullptr);
  // Tells where the dialog was opened from: 2 for the chest, while the win dialog opens it with 1.
  EXPECT_EQ(get->_index, 2);
  EXPECT_EQ(get->_rewardNum, prize);
  EXPECT_TRUE(Shown(get->gunRoot));
  EXPECT_FALSE(Shown(get->buttonContinue)) << "the panel pops in first";
  Seconds(0.4f);
  EXPECT_TRUE(Shown(get->buttonContinue));
  EXPECT_FALSE(Shown(get->buttonAd));
  // Closed twice: the second call comes while the dialog is on its way out and must not open
  // another win dialog, hence the count of one below.
  get->CloseAction();
  get->CloseAction();
  Seconds(0.5f);
  EXPECT_NE(Top<DialogWin>(), nullptr) << "the win dialog follows";
  EXPECT_EQ(OpenDialogs(), 1u);
  EXPECT_EQ(Saved(LocalDataType::Money), 10 + CsvUtils::GetGameLevel(5)->reward) << "no coins besides the gun";
}

// Plays a chest that pays coins, up to the closed win dialog. With own set, the level's prize is
// marked as held first; without it the level must have a video bonus but no prize row. A failed
// ASSERT leaves just this helper, which is enough because the tests do nothing after calling it.
void RewardDialogTest::CoinChest(int level, bool own) {
  TestPlatform(true);
  ShellManager& shell = BootShell();
  // Set before the chest opens, since the chest has by then chosen between prize and coins.
  if (own) LocalDataManager::SetGunFlag(CsvUtils::GetIndexByVideo(level));
  ASSERT_TRUE(CsvUtils::IsHaveVideo(level));
  // Starts at zero money, so what is saved now is the reward alone and the chest's 250 show up as
  // the difference.
  WinLevel(level, 0);
  const int money = Saved(LocalDataType::Money);
  shell.ShowResult();
  auto* chest = Top<DialogReward>();
  ASSERT_NE(chest, nullptr);
  EXPECT_FALSE(chest->isRoleOrGun);
  chest->AdAction();  // the test platform: watched at once
  EXPECT_EQ(host.CountCalls(kShowVideo), 0);
  // Saved at once, ahead of the second the chest takes to open, as with the gun.
  EXPECT_EQ(Saved(LocalDataType::Money), money + 250);
  Seconds(1.1f);
  auto* get = Top<DialogRewardGet>();
  ASSERT_NE(get, nullptr);
  // -1 stands for coins in place of a prize.
  EXPECT_EQ(get->_rewardNum, -1);
  EXPECT_TRUE(Shown(get->moneyRoot));
  Seconds(0.5f);
  get->CloseAction();
  Seconds(0.5f);
  ASSERT_NE(Top<DialogWin>(), nullptr);
  Top<DialogWin>()->CloseAction();
  Seconds(4);
  EXPECT_EQ(OpenDialogs(), 0u);
  // Asked again after both dialogs have closed: the 250 may not be paid a second time on the way.
  EXPECT_EQ(Saved(LocalDataType::Money), money + 250);
}

TEST_F(RewardDialogTest, AnOwnedChestPrizeIsTwoHundredAndFiftyCoins) { CoinChest(5, true); }

TEST_F(RewardDialogTest, ALevelWithAVideoBonusButNoPrizeRowGivesTwoHundredAndFiftyCoins) { CoinChest(30, false); }

TEST_F(RewardDialogTest, WithoutAVideoTheChestOffersNoThanksAndTheBackKeyOpensOneWinDialog) {
  TestPlatform(false);
  host.AnswerBool(kVideoReady, false);
  ShellManager& shell = BootShell();
  WinLevel(2, 0);
  // Opened directly, not by ShowResult(), which brings up the chest when a video is ready.
  auto* chest = dynamic_cast<DialogReward*>(shell.ShowDialogReward());
  ASSERT_NE(chest, nullptr);
  EXPECT_FALSE(Shown(chest->buttonAd));
  EXPECT_TRUE(Shown(chest->buttonNoAd));
  // With no video ready this must do nothing: no request goes to the host and the chest stays
  // shut.
  chest->AdAction();
  EXPECT_EQ(host.CountCalls(kShowVideo), 0);
  EXPECT_FALSE(chest->isOpen);
  Back();
  Back();  // pressed again while it fades
  Seconds(0.5f);
  ASSERT_NE(Top<DialogWin>(), nullptr);
  EXPECT_EQ(OpenDialogs(), 1u) << "one win dialog";
  EXPECT_FALSE(LocalDataManager::IsHaveRole(CsvUtils::GetIndexByVideo(2)));
}

TEST_F(RewardDialogTest, TheLevelRewardGunIsUnlockedByAVideoAndTheWinDialogComesBack) {
  TestPlatform(false);
  host.AnswerBool(kVideoReady, false);
  ShellManager& shell = BootShell();
  const int gun = CsvUtils::GetIndexByLevel(3);
  ASSERT_FALSE(LocalDataManager::IsHaveGun(gun));
  LocalDataManager::SetRate();  // no like-game question over it
  WinLevel(3, 0);
  auto* win = dynamic_cast<DialogWin*>(shell.ShowDialogWin());
  ASSERT_NE(win, nullptr);
  // Long enough for the progress bar to fill and bring up the gun dialog by itself.
  Seconds(3);
  auto* get = Top<DialogRewardGet>();
  ASSERT_NE(get, nullptr) << "the bar is full: the gun is offered";
  EXPECT_FALSE(win->gameObject().activeSelf()) << "the win dialog waits hidden";
  EXPECT_EQ(get->_index, 1);
  EXPECT_EQ(get->_rewardNum, gun);
  EXPECT_TRUE(Shown(get->buttonNoAd));
  EXPECT_FALSE(Shown(get->unlockObj));
  get->AdAction();  // no video: the plain close shows at once
  EXPECT_TRUE(Shown(get->buttonNo));
  host.AnswerBool(kVideoReady, true);
  // The dialog looks for a video again while it is open, so about a second after one becomes ready
  // the video button has to appear.
  Seconds(1.1f);
  ASSERT_TRUE(Shown(get->buttonAd));
  get->AdAction();
  host.Fire("VideoAdsClosedCallBack", "1");
  EXPECT_TRUE(LocalDataManager::IsHaveGun(gun));
  EXPECT_TRUE(Shown(get->unlockObj));
  EXPECT_TRUE(Shown(get->buttonContinue));
  EXPECT_FALSE(Shown(get->buttonAd));
  get->CloseAction();
  Seconds(0.5f);
  EXPECT_TRUE(win->gameObject().activeSelf()) << "the win dialog is back";
  // The same dialog object as before, hidden and shown again, not a new one.
  EXPECT_EQ(Top<DialogWin>(), win);
  Seconds(3.1f);
  EXPECT_TRUE(Shown(win->buttonNo));
}

TEST_F(RewardDialogTest, EverySpriteTheRewardCardAndSupplyTemplatesNameIsInItsAtlas) {
  BootShell();
  int images = 0;
  for (const char* path : {"UI/Dialog/DialogReward", "UI/Dialog/DialogRewardGet", "UI/Dialog/DialogOpenCard",
                           "UI/Dialog/DialogSupply", "UI/Item/cardItem"}) {
    engine::GameObject* t = engine::Resources::Load(path);
    ASSERT_NE(t, nullptr) << path;
    std::vector<engine::ui::Image*> all;
    t->GetComponentsInChildren<engine::ui::Image>(all, true);
    for (const engine::ui::Image* image : all) {
      ++images;
      const auto& atlas = world.Service<engine::ui::UiService>().Atlas(image->atlasName());
      EXPECT_TRUE(atlas.HasSprite(image->spriteName()))
          << path << ": " << image->atlasName() << "/" << image->spriteName();
    }
  }
  // Without a lower bound the loop would also pass if no images were found.
  EXPECT_GT(images, 60);
  // Sprites the code puts on at run time.
  const auto& reward = world.Service<engine::ui::UiService>().Atlas("reward");
  EXPECT_TRUE(reward.HasSprite("best_reward_btm0"));
  for (const char* s : {"supply_bg_gun", "supply_bg_hp", "supply_bg_helmet", "supply_bg_armor", "supply_bg_coin"})
    EXPECT_TRUE(reward.HasSprite(s)) << s;
}

}  // namespace
}  // namespace shell_test
