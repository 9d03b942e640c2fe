// The shell on the shipped game scene: dialogs on the back-key stack, the click throttle,
// menu switching, the overlay pools and the end-of-level and transition timings.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RichText.h"
#include "tests/ui/ShellFixture.h"
#include "ui/ChangeUI.h"
#include "ui/ControlStateController.h"
#include "ui/UIDialog.h"
#include "ui/menus/GameMenu.h"
#include "ui/menus/LevelItem.h"
#include "ui/menus/ShopMenu.h"
#include "ui/menus/TopMenu.h"

namespace shell_test {
namespace {

using engine::GameObject;

class ShellTest : public ShellFixture {};

TEST_F(ShellTest, TheBackKeyClosesTheNewestDialogThenTheOlderThenReachesTheStartMenu) {
  ShellManager& shell = BootShell();
  AddDialog("UI/Dialog/DialogSetting", DialogJson("DialogSetting", true));
  AddDialog("UI/Dialog/DialogPause", DialogJson("DialogPause", false));  // no controller: goes at once
  AddDialog("UI/Dialog/DialogExit", DialogJson("DialogExit", true));
  UIDialog* older = shell.ShowDialogSetting();
  UIDialog* newer = shell.ShowDialogPause();
  ASSERT_NE(older, nullptr);
  ASSERT_NE(newer, nullptr);
  const engine::ObjectId olderId = older->gameObject().id(), newerId = newer->gameObject().id();
  Frames(20);
  ASSERT_EQ(OpenDialogs(), 2u);
  EXPECT_EQ(older->controller->State(), ControlStateController::ControlState::Active);

  Back();  // the newer one, which has no animation, is gone in the same step
  EXPECT_FALSE(world.IsAlive(newerId));
  EXPECT_TRUE(world.IsAlive(olderId));
  EXPECT_EQ(OpenDialogs(), 1u);

  Back();  // the older one dismisses, then leaves the stack and the scene
  EXPECT_EQ(older->controller->State(), ControlStateController::ControlState::Dismiss);
  EXPECT_EQ(OpenDialogs(), 1u) << "a dismissing dialog stays on the stack until its animation ends";
  Frames(30);
  EXPECT_FALSE(world.IsAlive(olderId));
  EXPECT_EQ(OpenDialogs(), 0u);

  Back();  // nothing open: the start menu's back opens the exit query
  ASSERT_EQ(OpenDialogs(), 1u);
  const GameObject* exit = world.FindObject(BackKeyManager::Instance().PopFromStack()->_obj);
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->name(), "DialogExit") << "the copy of the exit template";
  EXPECT_EQ(BackKeyManager::Instance().PopFromStack()->_type, "UIDialog");
}

TEST_F(ShellTest, ADialogThatRefusesTheBackKeyHoldsItEvenOverOlderOnes) {
  ShellManager& shell = BootShell();
  AddDialog("UI/Dialog/DialogSetting", DialogJson("DialogSetting", true));
  AddDialog("UI/Dialog/DialogSupply", DialogJson("DialogSupply", true, true, true));
  shell.ShowDialogSetting();
  UIDialog* supply = shell.ShowDialogSupply();
  Frames(20);
  for (int i = 0; i < 3; ++i) Back();
  EXPECT_EQ(OpenDialogs(), 2u);
  EXPECT_EQ(supply->controller->State(), ControlStateController::ControlState::Active);
  BackKeyManager::Instance().AddToStack(&supply->gameObject());
  EXPECT_EQ(OpenDialogs(), 2u) << "the same object is never stacked twice";
}

TEST_F(ShellTest, ADialogTemplateWithoutItsComponentIsPlacedButNotShown) {
  ShellManager& shell = BootShell();
  AddDialog("UI/Dialog/DialogRate", DialogJson("DialogRate", false, false));
  EXPECT_EQ(shell.ShowDialogRate(), nullptr);
  Frames(2);
  ASSERT_NE(shell.popupsRoot, nullptr);
  ASSERT_EQ(shell.popupsRoot->children().size(), 1u);
  const GameObject& copy = shell.popupsRoot->children()[0]->gameObject();
  EXPECT_FALSE(copy.activeSelf()) << "not shown";
  EXPECT_EQ(OpenDialogs(), 0u) << "not on the back-key stack";
  // A template that does not exist at all gives nothing and breaks nothing.
  EXPECT_EQ(shell.ShowDialog("UI/Dialog/DialogNone"), nullptr);
}

TEST_F(ShellTest, ClosingADialogRaisesOnCloseOnceAndTakesItOffTheStack) {
  ShellManager& shell = BootShell();
  for (bool animated : {true, false}) {
    SCOPED_TRACE(animated ? "animated" : "without controller");
    AddDialog("UI/Dialog/DialogLikeGame", DialogJson("DialogLikeGame", animated));
    UIDialog* d = shell.ShowDialogLikeGame();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->gameObject().activeSelf());
    int closed = 0;
    d->OnClose = [&] { ++closed; };
    const engine::ObjectId id = d->gameObject().id();
    Frames(20);
    d->Close();
    d->Close();  // a second close while leaving changes nothing
    Frames(30);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(world.IsAlive(id));
    EXPECT_EQ(OpenDialogs(), 0u);
    world.Service<engine::Resources>().Unload("UI/Dialog/DialogLikeGame");
  }
}

// Accepted clicks are spaced by 0.2 s of real time, whatever the time scale, unless the click
// lands on the same target as the last accepted one.
TEST_F(ShellTest, TheClickThrottleCountsRealTimeAndLetsTheSameTargetThrough) {
  struct Case {
    const char* what;
    bool sameTarget;
    float gap;
    bool accepted;
  };
  const Case cases[] = {
      {"another target 0.1 s later", false, 0.1f, false},
      {"no target 0.1 s later", false, 0.1f, false},
      {"the same target 0.1 s later", true, 0.1f, true},
      {"another target 0.25 s later", false, 0.25f, true},
  };
  ShellManager& shell = BootShell();
  GameObject* a = world.CreateObject("a");
  GameObject* b = world.CreateObject("b");
  engine::Time::SetTimeScale(0.0001f);  // a paused game: scaled time stands still, real time runs
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.Clear();
    Seconds(0.3f);
    ASSERT_TRUE(shell.ProposeClick(a)) << "a fresh first click";
    Seconds(c.gap);
    GameObject* second = c.sameTarget ? a : (std::string_view(c.what).find("no target") == 0 ? nullptr : b);
    EXPECT_EQ(shell.ProposeClick(second), c.accepted);
    EXPECT_EQ(log.Count("This click was too fast, skipping..."), c.accepted ? 0 : 1);
  }
  engine::Time::SetTimeScale(1);
  // The variant with its own delay and no target.
  Seconds(1);
  ASSERT_TRUE(shell.ProposeClick(0.5f));
  Seconds(0.3f);
  EXPECT_FALSE(shell.ProposeClick(0.5f));
  Seconds(0.3f);
  EXPECT_TRUE(shell.ProposeClick(0.5f));
  EXPECT_EQ(shell.lastClickCollider, nullptr);
}

TEST_F(ShellTest, MenuPassedTwiceInATenthOfASecondSwitchesOnce) {
  ShellManager& shell = BootShell();
  Seconds(1);
  shell.MenuPassed(E_MenuType::ShopMenu);
  Seconds(0.1f);
  shell.MenuPassed(E_MenuType::StartMenu);
  EXPECT_TRUE(shell.IsActive(E_MenuType::ShopMenu));
  Seconds(0.2f);
  shell.MenuPassed(E_MenuType::StartMenu);
  EXPECT_TRUE(shell.IsActive(E_MenuType::StartMenu));
}

TEST_F(ShellTest, TheTopBarFollowsTheMenuAndTheShopBackKeyWaitsForItsRandomUnlock) {
  ShellManager& shell = BootShell();
  auto* top = Menu<TopMenu>(E_MenuType::TopMenu);
  ASSERT_NE(top, nullptr);
  Frames(30);
  EXPECT_TRUE(top->settting->activeSelf());
  EXPECT_FALSE(top->back->activeSelf());

  shell.SetActiveMenu(E_MenuType::ShopMenu);
  Frames(30);
  EXPECT_FALSE(top->settting->activeSelf());
  EXPECT_TRUE(top->back->activeSelf());
  auto* shop = Menu<ShopMenu>(E_MenuType::ShopMenu);
  shop->isRandom = true;
  Back();
  EXPECT_TRUE(shell.IsActive(E_MenuType::ShopMenu)) << "the random unlock is running";
  shop->isRandom = false;
  Back();
  EXPECT_TRUE(shell.IsActive(E_MenuType::StartMenu));

  shell.SetActiveMenu(E_MenuType::GameMenu);
  shell.SetActiveMenu(E_MenuType::GameMenu);  // again: entered once more, the bar stays out
  Frames(30);
  EXPECT_EQ(top->Controller()->State(), ControlStateController::ControlState::Inactive);
  EXPECT_FALSE(top->gameObject().activeSelf());
  auto* start = shell.GetMenu(E_MenuType::StartMenu);
  EXPECT_FALSE(start->gameObject().activeSelf()) << "the start menu left when the HUD came";
  shell.SetActiveMenu(E_MenuType::Max);  // no such menu: ignored
  EXPECT_TRUE(shell.IsActive(E_MenuType::GameMenu));
}

TEST_F(ShellTest, TheBackKeyDuringPlayPausesOnceTheLevelBannerHasGone) {
  ShellManager& shell = BootShell();
  AddDialog("UI/Dialog/DialogPause", DialogJson("DialogPause", true));
  shell.SetActiveMenu(E_MenuType::GameMenu);
  Back();
  EXPECT_EQ(OpenDialogs(), 0u) << "the banner is still leaving: no pause yet";
  Seconds(3);
  ASSERT_FALSE(shell.levelItem->isShow);
  DealWithCrate();
  GameManager::Instance->isGameStart = false;  // as on the entry run, before the first crate
  Back();
  EXPECT_EQ(OpenDialogs(), 0u) << "the fight has not begun: nothing to pause";
  GameManager::Instance->isGameStart = true;  // the fight is on again
  Back();
  ASSERT_EQ(OpenDialogs(), 1u);
  EXPECT_EQ(world.FindObject(BackKeyManager::Instance().PopFromStack()->_obj)->name(), "DialogPause");
}

TEST_F(ShellTest, DamageNumbersCycleThroughTheirPoolWithSeparateCursors) {
  ShellManager& shell = BootShell();
  for (int i = 0; i < 10; ++i) shell.ShowDamage(10 + i, false);
  shell.ShowDamage(99, true);
  EXPECT_EQ(shell.damageNum, 0);
  EXPECT_EQ(shell.damageHeadNum, 1);
  shell.ShowDamage(77, false);  // the eleventh plain one reuses the first item
  EXPECT_EQ(shell.damageNum, 1);
  GameObject* first = shell.damageItems[0];
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(first->GetComponentInChildren<engine::ui::RichText>()->text(), "-77");
  for (int i = 0; i < 3; ++i) shell.ShowHeadShot();
  int shown = 0;
  for (GameObject* h : shell.headshotItems) shown += h && h->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 1) << "one head-shot banner at a time";
  EXPECT_TRUE(shell.headshotItems[2]->activeSelf());
}

TEST_F(ShellTest, AWinWithoutAVideoBonusOpensTheWinDialogThreeSecondsLater) {
  SaveLevel(2);  // the level just won (1) grants no video bonus in the shipped tables
  ShellManager& shell = BootShell();
  ASSERT_FALSE(GameManager::Instance->IsAdReward());
  AddDialog("UI/Dialog/DialogWin", DialogJson("DialogWin", true));
  AddDialog("UI/Dialog/DialogReward", DialogJson("DialogReward", true));
  shell.ShowResultDelay();
  EXPECT_TRUE(shell.FxObj->activeSelf());
  Seconds(2.9f);
  EXPECT_EQ(shell.dialogWin, nullptr);
  Seconds(0.2f);
  ASSERT_NE(shell.dialogWin, nullptr);
  EXPECT_EQ(shell.dialogWin->gameObject().name(), "DialogWin");
  EXPECT_FALSE(shell.FxObj->activeSelf());
}

// The panels start moving at once (0.2 s later when delayed); the action runs 0.5 s after
// they start, and the time scale is back to 1 another 0.6 s later.
TEST_F(ShellTest, TheTransitionRunsItsActionBehindThePanelsOnRealTime) {
  ShellManager& shell = BootShell();
  for (bool delayed : {false, true}) {
    SCOPED_TRACE(delayed ? "PlayBlackDelay" : "PlayBlack");
    engine::Time::SetTimeScale(0.0001f);  // left from a pause dialog
    int ran = 0;
    const auto action = [&] { ++ran; };
    if (delayed)
      shell.PlayBlackDelay(action);
    else
      shell.PlayBlack(action);
    const float start = delayed ? 0.2f : 0;
    Seconds(start + 0.45f);
    EXPECT_EQ(ran, 0);
    Seconds(0.1f);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(shell.changeUI->gameObject().activeSelf());
    Seconds(0.5f);
    EXPECT_LT(engine::Time::timeScale(), 1);
    Seconds(0.15f);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(shell.changeUI->gameObject().activeSelf());
    EXPECT_EQ(ran, 1);
  }
}

}  // namespace
}  // namespace shell_test
