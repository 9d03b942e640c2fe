// The start menu, its level banner and its notice dot on the shipped game scene, tapped
// through the pointer like a player would.

#include <gtest/gtest.h>

#include <string>

#include "enemies/EnemyManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "level/ModeStateManager.h"
#include "tables/CsvUtils.h"
#include "tests/ui/ShellFixture.h"
#include "tests/ui/StartMenuLayout.h"
#include "ui/menus/LevelItem.h"
#include "ui/menus/StartMenu.h"

namespace shell_test {
namespace {

using _Scripts::CsvDataUtil::CsvUtils;

// Drives the booted shell from outside and checks what the player would see. Each test writes
// progress through the save helpers, enters the start menu by booting or by SetActiveMenu, lets
// simulated time pass, and then reads the menu, the shared banner and the game singletons.
// Progress has to be saved before the menu is entered, because the tests expect entry to pick it
// up. Taps use the shared play position, so the screen size is set before anything boots.
class StartMenuTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    world.Service<engine::DeviceInfo>().SetScreenSize(kWindowWidth, kWindowHeight);
  }
  // Boots the shell and keeps the menu in start as well as returning it. A test that wants a
  // particular level calls SaveLevel first.
  StartMenu& BootMenu() {
    BootShell();
    start = Menu<StartMenu>(E_MenuType::StartMenu);
    EXPECT_NE(start, nullptr);
    return *start;
  }
  ModeStateManager* Mode() { return GameManager::Instance->modeManager; }
  StartMenu* start = nullptr;
};

TEST_F(StartMenuTest, PlayIsTakenOnceASecondAfterEntryAndStartsTheLevel) {
  StartMenu& menu = BootMenu();
  engine::GameObject* play = menu.transform().Find("play") ? &menu.transform().Find("play")->gameObject() : nullptr;
  ASSERT_NE(play, nullptr);
  Frames(2);
  // Ties the shared tap constant to the real layout: if the button moves by more than half a pixel
  // on either axis, this fails before the taps below can miss.
  const engine::Vector2 at = Centre(*play);
  EXPECT_NEAR(at.x, kPlayTap.x, 0.5f);
  EXPECT_NEAR(at.y, kPlayTap.y, 0.5f);

  Tap(kPlayTap);  // within the first second: ignored
  EXPECT_TRUE(ShellManager::Instance->IsActive(E_MenuType::StartMenu));
  EXPECT_EQ(Mode()->current, nullptr);

  // Together with the frames already run, this puts the next tap past the one-second mark.
  Seconds(1);
  Tap(kPlayTap);
  EXPECT_TRUE(ShellManager::Instance->IsActive(E_MenuType::GameMenu));
  ASSERT_NE(Mode()->current, nullptr) << "the wave flow started";
  Mode()->current = nullptr;  // a probe: a second start would set it again
  Tap(kPlayTap);              // the menu is still fading out under the finger
  EXPECT_EQ(Mode()->current, nullptr) << "play is taken once per visit";
  EXPECT_TRUE(menu.isClickPlay);
}

TEST_F(StartMenuTest, PlayLeadsIntoTheSavedLevelsWaves) {
  SaveLevel(2);
  BootMenu();
  // Just over the first second, in which play ignores taps.
  Seconds(1.1f);
  EXPECT_TRUE(GameManager::Instance->enemyManager->enemyList.empty()) << "nothing fights behind the menu";
  Tap(kPlayTap);
  Seconds(30);
  // The wave count comes from row 2 of the level table, so this shows that the saved level was the
  // one started.
  EXPECT_EQ(Mode()->waveMaxNum, static_cast<int>(CsvUtils::GetGameLevel(2)->wave.size()));
  EXPECT_FALSE(GameManager::Instance->enemyManager->enemyList.empty()) << "the first wave came in";
  EXPECT_FALSE(log.Contains("data error"));
}

TEST_F(StartMenuTest, OnlyReturningToTheMenuSetsTheLevelUpAgain) {
  SaveLevel(3);
  StartMenu& menu = BootMenu();
  EXPECT_TRUE(menu.isFirst);
  EXPECT_EQ(GameManager::Instance->level, 3);
  LevelItem* banner = ShellManager::Instance->levelItem;
  EXPECT_EQ(banner->label->text(), "LEVEL 3");
  Seconds(1.1f);
  Tap(kPlayTap);
  Seconds(3);
  EXPECT_FALSE(banner->isShow) << "the banner's exit animation ended";
  EXPECT_FALSE(banner->gameObject().activeSelf());

  SaveLevel(4);  // as a win does
  ShellManager::Instance->SetActiveMenu(E_MenuType::StartMenu);
  EXPECT_EQ(GameManager::Instance->level, 4);
  EXPECT_TRUE(banner->isShow);
  EXPECT_EQ(banner->label->text(), "LEVEL 4");
  // Entering the menu again clears the flag that made play a one-time action, so it can be tapped
  // anew.
  EXPECT_FALSE(menu.isClickPlay);
}

// Level 7: six done (red), the seventh pulsing towards yellow, three ahead (white), and the
// boss marker lit; level 3 keeps the template's marker.
TEST_F(StartMenuTest, TheBannerShowsWhereTheLevelSitsInItsBlockOfTen) {
  // current is the zero-based dot of the level within its ten, (level - 1) % 10: level 25 gives 24
  // % 10 = 4, so dots 0 to 3 are done and dot 4 pulses.
  struct Case {
    int level;
    int current;
    const char* boss;
    const char *theme, *next;
  };
  // Level 25 lies in the third block of ten, so its theme is 03 and the next one wraps round to
  // 01.
  const Case cases[] = {{3, 2, "UI_jindu_boss_01", "UI_zhuti_01", "UI_zhuti_02"},
                        {7, 6, "UI_jindu_boss_02", "UI_zhuti_01", "UI_zhuti_02"},
                        {25, 4, "UI_jindu_boss_02", "UI_zhuti_03", "UI_zhuti_01"}};
  BootMenu();
  LevelItem* banner = ShellManager::Instance->levelItem;
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    SaveLevel(c.level);
    ShellManager::Instance->SetActiveMenu(E_MenuType::StartMenu);
    // Dot scale and colour are checked mid-pulse, when both are clearly away from their resting
    // values.
    Seconds(0.15f);  // half way through a pulse
    EXPECT_EQ(banner->label->text(), "LEVEL " + std::to_string(c.level));
    EXPECT_EQ(banner->boss[0]->spriteName(), c.boss);
    EXPECT_EQ(banner->icon[0]->spriteName(), c.theme);
    EXPECT_EQ(banner->icon[1]->spriteName(), c.next);
    for (int i = 0; i < LevelItem::kDots; ++i) {
      engine::ui::Image* dot = banner->bullet[static_cast<size_t>(i)];
      const engine::Color col = dot->color();
      const float scale = dot->transform().localScale().x;
      if (i < c.current) {
        EXPECT_GT(col.r, 0.8f) << i;
        EXPECT_LT(col.g, 0.3f) << i;
      } else if (i > c.current) {
        // Exact comparison: a dot still ahead must be pure white at scale 1, with nothing left
        // over from the previous case's pulse.
        EXPECT_EQ(col, (engine::Color{1, 1, 1, 1})) << i;
        EXPECT_EQ(scale, 1.0f) << i;
      } else {
        EXPECT_GT(scale, 1.05f) << "pulsing";
        EXPECT_LT(col.b, 0.9f) << "on its way to yellow";
      }
    }
  }
}

TEST_F(StartMenuTest, TheNoticeDotFollowsTheSavedProgress) {
  StartMenu& menu = BootMenu();
  const auto* gun301 = CsvUtils::GetGun(301);
  ASSERT_NE(gun301, nullptr);
  ASSERT_FALSE(gun301->upgradeCost.empty());
  // Costs are indexed by the gun's current level, so a gun at level 0 pays entry 0.
  const int cost = gun301->upgradeCost[0];
  // A gun whose level equals the number of costs has no upgrade left to buy.
  const int levels = static_cast<int>(gun301->upgradeCost.size());
  struct Case {
    const char* what;
    bool allRoles;
    int money;
    int gunLevel;  // of an owned 301; -1: not owned
    bool video;
    int savedLevel;
    bool red;
  };
  // The rows mostly come in pairs that differ in one condition, such as 500 against 499 coins or
  // cost against cost - 1, so each pair pins one threshold. Owning every character rules out that
  // reason for the dot in the gun rows.
  const Case cases[] = {
      {"a character affordable", false, 500, -1, false, 1, true},
      {"a coin short of a character", false, 499, -1, false, 1, false},
      {"every character owned, rich, nothing to upgrade", true, 100000, -1, false, 1, false},
      {"an affordable upgrade", true, cost, 0, false, 1, true},
      {"an upgrade a coin too dear", true, cost - 1, 0, false, 1, false},
      {"a gun at its last level", true, 100000, levels, false, 1, false},
      {"a gun to unlock by video", true, 0, -1, true, 50, true},
      {"the same gun with no video ready", true, 0, -1, false, 50, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case rewrites all the flags, the gun level and the money, since saved values would
    // otherwise carry over from the row before.
    for (int id = 2; id <= 9; ++id) LocalDataManager::SetLocalData("RoleFlag" + std::to_string(id), c.allRoles ? 1 : 0);
    LocalDataManager::SetLocalData("GunFlag301", c.gunLevel >= 0 ? 1 : 0);
    // The -1 in the table only means not owned; the level saved for it is 0.
    LocalDataManager::SetGunLevel(301, c.gunLevel >= 0 ? c.gunLevel : 0);
    LocalDataManager::SetLocalData(LocalDataType::Money, c.money);
    SaveLevel(c.savedLevel);
    host.AnswerBool("internalIsVideoAdsReady", c.video);
    ShellManager::Instance->SetActiveMenu(E_MenuType::StartMenu);
    // The rule itself is checked first, then the two objects that display it, which are refreshed
    // by entering the menu again.
    EXPECT_EQ(StartMenu::IsShowRed(), c.red);
    EXPECT_EQ(menu.redPoint->activeSelf(), c.red);
    EXPECT_EQ(menu.fx->activeSelf(), c.red);
  }
}

}  // namespace
}  // namespace shell_test
