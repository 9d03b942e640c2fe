// The end-of-level dialogs and the small general dialogs on the shipped game scene, with a
// scripted host answering the video questions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "level/ModeStateManager.h"
#include "player/Player.h"
#include "tables/CsvUtils.h"
#include "tests/ui/ShellFixture.h"
#include "ui/menus/DialogLose.h"
#include "ui/menus/DialogPause.h"
#include "ui/menus/DialogQuery.h"
#include "ui/menus/DialogRewardGet.h"
#include "ui/menus/DialogWin.h"
#include "ui/menus/LevelItem.h"
#include "ui/menus/SettingItem.h"
#include "util/HelpUtil.h"

namespace shell_test {
namespace {

using _Scripts::CsvDataUtil::CsvUtils;

constexpr const char* kVideoReady = "internalIsVideoAdsReady";

// Boots the shipped scene and sets the platform, the saved progress and the host's answers, so a
// test can choose whether a video is available and what was just won.
class DialogTest : public ShellFixture {
 protected:
  void TestPlatform(bool on) {
    world.Service<engine::DeviceInfo>().SetPlatform(on ? HelpUtil::TestPlatform : engine::RuntimePlatform::Android);
  }
  // The state the win handling leaves: the next level saved and the coins of `level` added.
  void WinLevel(int level, int moneyBefore) {
    // The win dialog takes the level before the saved one as the level just won: WinLevel(1, 50)
    // saves level 2, and the dialog reads "LEVEL 1" and starts its counter at 50.
    SaveLevel(level + 1);
    LocalDataManager::SetLocalData(LocalDataType::Money, moneyBefore + CsvUtils::GetGameLevel(level)->reward);
  }
  static bool Shown(engine::Component& d, std::string_view path) {
    engine::Transform* t = d.transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    // A child under a hidden parent counts as hidden. A path that does not exist fails the test
    // above, so a misspelt name cannot pass as a hidden button.
    return t && t->gameObject().activeInHierarchy();
  }
  static int Money() { return LocalDataManager::GetLocalData(LocalDataType::Money, 0); }
  template <class T>
  T* Top() {
    // The entry's object is looked up in the world, so one that is gone gives null. A top dialog
    // of another type gives null as well, which lets the tests use Top to check which dialog is in
    // front.
    const PopupStruct* p = BackKeyManager::Instance().PopFromStack();
    engine::GameObject* o = p ? world.FindObject(p->_obj) : nullptr;
    return o ? o->GetComponent<T>() : nullptr;
  }
};

TEST_F(DialogTest, ProgressPercentagesUseIntegerDivision) {
  BootShell();  // the shipped tables
  // Segments of the shipped table end at levels 3, 6, 10, 14 and 19.
  struct Case {
    int level, before, after;
  } cases[] = {{1, 0, 33}, {2, 33, 66}, {3, 66, 100}, {7, 0, 25}, {9, 50, 75}, {10, 75, 100}, {17, 40, 60}};
  // The segment of level 7 runs from 7 to 10, four levels, so winning it goes from 0 to 25. Level
  // 17 is the third of the five from 15 to 19 and goes from 2/5 to 3/5, 40 to 60. Level 2 gives
  // 100/3 and 200/3, cut down to 33 and 66.
  for (const Case& c : cases) {
    const auto [before, after] = DialogWin::ProgressPercent(c.level);
    EXPECT_EQ(before, c.before) << "level " << c.level;
    EXPECT_EQ(after, c.after) << "level " << c.level;
  }
}

TEST(DialogWinRules, TheGunPictureIsTheFirstNameWithTheIdAndTheLastOtherwise) {
  // Id 301 occurs twice, so index 1 shows that the first match wins. Ids -1 and 999 match nothing
  // and get the last name.
  const std::vector<std::string> names{"gun101_s", "gun301_s", "gun301_big", "reward_coins"};
  struct Case {
    int gun;
    size_t index;
  } cases[] = {{101, 0}, {301, 1}, {-1, 3}, {999, 3}};
  for (const Case& c : cases) EXPECT_EQ(DialogWin::PickGunPicture(names, c.gun), c.index) << c.gun;
  // The last entry is never compared: it is taken only as the fallback.
  EXPECT_EQ(DialogWin::PickGunPicture({"gun101_s", "gun202_s"}, 202), 1u);
  // With a single name there is nothing to compare, so it is taken whatever the id.
  EXPECT_EQ(DialogWin::PickGunPicture({"gun202_s"}, 101), 0u);
}

TEST_F(DialogTest, WinningWithAVideoPaysFiveTimesAndIgnoresTapsOnceClosing) {
  TestPlatform(false);
  host.AnswerBool(kVideoReady, false);
  ShellManager& shell = BootShell();
  const int reward = CsvUtils::GetGameLevel(1)->reward;
  WinLevel(1, 50);
  auto* win = dynamic_cast<DialogWin*>(shell.ShowDialogWin());
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->labelLevel->text(), "LEVEL 1");
  EXPECT_EQ(win->labelAdd->text(), "+" + std::to_string(reward));
  EXPECT_EQ(win->labelMoney->text(), "50") << "the counter starts before the level's coins";
  Seconds(3);  // the reveal and the progress count
  EXPECT_EQ(win->labelProgress->text(), "33%");
  // The bar follows the whole percentage, 0.33, and not the fraction 1/3; the tolerance is tight
  // enough to tell them apart.
  EXPECT_NEAR(win->spirteGun->fillAmount(), 0.33f, 1e-4f);
  EXPECT_FALSE(Shown(*win, "down/buttonAd"));
  EXPECT_TRUE(Shown(*win, "down/buttonNoAd")) << "no video ready: the no-video look";
  Seconds(3);
  EXPECT_TRUE(Shown(*win, "down/buttonNo")) << "the plain close came 3 s after the buttons";

  host.AnswerBool(kVideoReady, true);
  // A little more than the one-second interval, so one new check of the host falls into it.
  Seconds(1.1f);
  EXPECT_TRUE(Shown(*win, "down/buttonAd")) << "readiness is asked again every second";
  EXPECT_FALSE(Shown(*win, "down/buttonNoAd"));

  win->Adaction();
  EXPECT_EQ(host.CountCalls("internalShowVideoAds"), 1);
  host.Fire("VideoAdsClosedCallBack", "1");
  // WinLevel has already put one reward into the saved money, so the video adds four more to make
  // five. That is why the counter flies by 4 * reward while the label shows the full 5 * reward.
  EXPECT_EQ(Money(), 50 + 5 * reward);
  EXPECT_EQ(win->labelAdd->text(), "+" + std::to_string(5 * reward));
  EXPECT_EQ(win->addMoneyNum, 4 * reward) << "the fly counts the extra coins";
  EXPECT_TRUE(win->isClose);

  // Once isClose is set, further taps and callbacks must change nothing: no second video and no
  // second payment.
  win->Adaction();  // second taps after closing began
  win->CloseAction();
  host.Fire("VideoAdsClosedCallBack", "1");
  EXPECT_EQ(host.CountCalls("internalShowVideoAds"), 1);
  EXPECT_EQ(Money(), 50 + 5 * reward) << "paid once";

  Seconds(4);
  EXPECT_TRUE(shell.IsActive(E_MenuType::StartMenu)) << "two seconds after the fly, back to the menu";
  EXPECT_EQ(OpenDialogs(), 0u);
}

TEST_F(DialogTest, WinningWithoutTheVideoCountsTheRewardOnly) {
  TestPlatform(false);
  host.AnswerBool(kVideoReady, true);
  ShellManager& shell = BootShell();
  const int reward = CsvUtils::GetGameLevel(1)->reward;
  WinLevel(1, 0);
  auto* win = dynamic_cast<DialogWin*>(shell.ShowDialogWin());
  ASSERT_NE(win, nullptr);
  Seconds(2.6f);
  EXPECT_TRUE(Shown(*win, "down/buttonAd"));
  EXPECT_FALSE(Shown(*win, "down/buttonNo")) << "the plain close waits 3 s";
  Seconds(3);
  ASSERT_TRUE(Shown(*win, "down/buttonNo"));
  Tap(Centre(win->transform().Find("down/buttonNo")->gameObject()));
  EXPECT_TRUE(win->isClose);
  // The counter flies by the reward, but the saved money already held it from the win, so closing
  // must not add it again.
  EXPECT_EQ(win->addMoneyNum, reward);
  EXPECT_EQ(Money(), reward);
  EXPECT_EQ(host.CountCalls("internalShowVideoAds"), 0);
}

TEST_F(DialogTest, AnOwnedRewardGunShowsTheFallbackPictureAndTheLikeQueryComesOnce) {
  TestPlatform(true);
  ShellManager& shell = BootShell();
  const int gun = CsvUtils::GetIndexByLevel(3);
  // Owning the gun that level 3 would give leaves the dialog with no gun to offer: rewardGun
  // becomes -1 and the picture falls back to the last name in the list.
  LocalDataManager::SetGunFlag(gun);
  WinLevel(3, 0);
  auto* win = dynamic_cast<DialogWin*>(shell.ShowDialogWin());
  ASSERT_NE(win, nullptr);
  auto* like = Top<DialogQuery>();
  ASSERT_NE(like, nullptr) << "winning level 3 asks whether the game is liked";
  EXPECT_EQ(like->type, E_QuertyType::LikeGame);
  Seconds(3);
  EXPECT_EQ(win->labelProgress->text(), "100%");
  EXPECT_EQ(win->rewardGun, -1);
  EXPECT_EQ(win->spirteGun->spriteName(), win->gunImage.back());
  // The full bar offers coins in the prize dialog (the gun is owned); the win dialog waits.
  auto* get = Top<DialogRewardGet>();
  // The prize dialog now lies above both the win dialog and the like question, which stays open
  // below it and is answered later through the pointer kept above.
  ASSERT_NE(get, nullptr);
  EXPECT_EQ(get->_rewardNum, -1);
  EXPECT_FALSE(win->gameObject().activeSelf());
  get->CloseAction();
  Seconds(0.5f);
  EXPECT_TRUE(Shown(*win, "down/buttonAd")) << "on the test platform a video is always there";

  like->NoAction();  // declining leads to the thank-you
  Seconds(1);
  auto* thanks = Top<DialogQuery>();
  ASSERT_NE(thanks, nullptr);
  EXPECT_EQ(thanks->type, E_QuertyType::Thanks);
  thanks->YesAction();
  Seconds(1);

  win->Adaction();  // test platform: the reward at once, no host video
  EXPECT_EQ(host.CountCalls("internalShowVideoAds"), 0);
  // The money started at 0 with one reward added, so the total is exactly five rewards.
  EXPECT_EQ(Money(), 5 * CsvUtils::GetGameLevel(3)->reward);
  Seconds(4);
  ASSERT_TRUE(shell.IsActive(E_MenuType::StartMenu));

  WinLevel(3, 0);  // the same level won again: asked once per installation
  const size_t before = OpenDialogs();
  shell.ShowDialogWin();
  // The first win of level 3 opened the like question along with the win dialog; this time only
  // the win dialog may be added.
  EXPECT_EQ(OpenDialogs(), before + 1);
  EXPECT_EQ(Top<DialogWin>() != nullptr, true);
}

TEST_F(DialogTest, TheLikeQueryYesLeadsToTheRateQuery) {
  ShellManager& shell = BootShell();
  auto* like = dynamic_cast<DialogQuery*>(shell.ShowDialogLikeGame());
  ASSERT_NE(like, nullptr);
  like->YesAction();
  // No frame runs between the two calls, so the second one arrives before the dialog has gone.
  like->YesAction();  // a second tap while it fades
  Seconds(1);
  auto* rate = Top<DialogQuery>();
  ASSERT_NE(rate, nullptr);
  EXPECT_EQ(rate->type, E_QuertyType::Rate);
  EXPECT_EQ(OpenDialogs(), 1u) << "one rate question";
  rate->YesAction();
  EXPECT_EQ(host.CountCalls("internalRating"), 1);
}

TEST_F(DialogTest, ReviveRestartsThePlayerOnceAndGivingUpGoesToTheMenu) {
  // Three ways through the lose dialog: the test platform revives without the host, a ready video
  // revives when its callback comes, and with no video there is no revival.
  struct Case {
    bool testPlatform;
    bool videoReady;
    bool revived;
  } cases[] = {{true, false, true}, {false, true, true}, {false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "test platform " << c.testPlatform << ", video " << c.videoReady);
    TestPlatform(c.testPlatform);
    host.AnswerBool(kVideoReady, c.videoReady);
    // Each case starts from cleared host calls and a newly booted scene, so the player and dialogs
    // of the case before have no part in it.
    host.ClearCalls();
    ShellManager& shell = BootShell();
    GameManager& gm = *GameManager::Instance;
    ASSERT_NE(gm.player, nullptr);
    gm.player->hp = 0;
    int revives = 0;
    shell.ShowLoseDelay([&revives] { ++revives; });
    // Just past the two-second delay that ShowLoseDelay keeps before the dialog.
    Seconds(2.1f);
    auto* lose = Top<DialogLose>();
    ASSERT_NE(lose, nullptr) << "the lose dialog 2 s after death";
    Seconds(1.5f);
    EXPECT_EQ(Shown(*lose, "down/buttonAd"), c.testPlatform || c.videoReady);
    EXPECT_EQ(Shown(*lose, "down/buttonNoAd"), !(c.testPlatform || c.videoReady));
    lose->RetryAction();
    if (!c.testPlatform && c.videoReady) host.Fire("VideoAdsClosedCallBack", "1");
    // Fired in all three cases. After a revival it must not revive again, and where no video was
    // started it must not revive at all.
    host.Fire("VideoAdsClosedCallBack", "1");  // a stray second completion
    EXPECT_EQ(revives, c.revived ? 1 : 0);
    EXPECT_EQ(gm.player->hp, c.revived ? gm.hpMax : 0);
    // Without a revival the dialog stays open and has to be closed by hand, which leads to the
    // menu.
    if (!c.revived) {
      lose->CloseAction();
      Seconds(2);
      EXPECT_TRUE(shell.IsActive(E_MenuType::StartMenu));
    }
    Seconds(1);
    EXPECT_EQ(OpenDialogs(), 0u);
  }
}

TEST_F(DialogTest, TheBackKeyPausesARunningLevelAndResumesIt) {
  ShellManager& shell = BootShell();
  Seconds(1.1f);
  shell.SetActiveMenu(E_MenuType::GameMenu);
  Seconds(3);
  // The back key can only be tried on a running level, so the test first makes sure that the level
  // display has gone and, after the crate, that the game has started.
  ASSERT_FALSE(shell.levelItem->isShow);
  DealWithCrate();
  ASSERT_TRUE(GameManager::Instance->isGameStart);
  Back();
  auto* pause = Top<DialogPause>();
  ASSERT_NE(pause, nullptr);
  EXPECT_FLOAT_EQ(world.time().timeScale, DialogPause::kPausedScale);
  Back();
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(world.time().timeScale, 1);
  EXPECT_EQ(OpenDialogs(), 0u);

  Back();
  pause = Top<DialogPause>();
  ASSERT_NE(pause, nullptr);
  pause->QuitGame();
  // Checked before any frame runs: QuitGame restores the time scale itself and also clears the
  // current mode, or the menu would be entered at the paused speed.
  EXPECT_FLOAT_EQ(world.time().timeScale, 1);
  EXPECT_EQ(GameManager::Instance->modeManager->current, nullptr);
  Seconds(2);
  EXPECT_TRUE(shell.IsActive(E_MenuType::StartMenu));
  EXPECT_EQ(OpenDialogs(), 0u);
}

TEST_F(DialogTest, SettingsAreSavedAndSurviveARestart) {
  ShellManager& shell = BootShell();
  shell.ShowDialogSetting();
  Seconds(0.5f);
  auto* item = shell.transform().Find("popup")->gameObject().GetComponentInChildren<SettingItem>();
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->sound0->activeSelf()) << "sound is on by default";
  // sound0 is the "on" look and sound1 the "off" look; tapping the one that shows switches to the
  // other, and vibration works the same way.
  Tap(Centre(*item->sound0));  // the "on" switch turns it off
  EXPECT_FALSE(LocalDataManager::isSound());
  Tap(Centre(*item->vibrate0));
  EXPECT_FALSE(LocalDataManager::isVibrating());

  BootShell();  // the scene again, on the same saved progress
  shell_test::ShellFixture::Frames(1);
  // The shell reference and item belong to the scene before the second boot, so the manager is
  // reached through Instance and the item is looked up again.
  ShellManager::Instance->ShowDialogSetting();
  Seconds(0.5f);
  item = ShellManager::Instance->transform().Find("popup")->gameObject().GetComponentInChildren<SettingItem>();
  ASSERT_NE(item, nullptr);
  EXPECT_FALSE(item->sound0->activeSelf());
  EXPECT_TRUE(item->sound1->activeSelf());
  EXPECT_TRUE(item->vibrate1->activeSelf());
  Tap(Centre(*item->sound1));
  EXPECT_TRUE(LocalDataManager::isSound());
}

}  // namespace
}  // namespace shell_test
