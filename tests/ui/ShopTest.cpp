// The shop on the shipped game scene: the random character for coins, equipping, gun
// upgrades, the video buttons and their toasts, and purchases that outlive the process.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "camera/CameraBehaviour.h"
#include "camera/GameCamera.h"
#include "engine/render/Camera.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "level/GameManager.h"
#include "tables/CsvUtils.h"
#include "tests/ui/ShopFixture.h"
#include "ui/menus/LevelItem.h"

namespace shell_test {
namespace {

using _Scripts::CsvDataUtil::CsvUtils;

class ShopTest : public ShopFixture {};

// Collapses the frame-by-frame record of the lit item into the highlights themselves.
std::vector<int> Steps(const std::vector<int>& frames) {
  // Frames with nothing lit (-1) are dropped and a repeat of the last kept index is merged, so 1,
  // 1, -1, 1, 2, 2 becomes 1, 2. Two highlights of the same item in a row would also merge into
  // one, which is why a show with a single candidate is not checked this way.
  std::vector<int> out;
  for (int f : frames)
    if (f != -1 && (out.empty() || out.back() != f)) out.push_back(f);
  return out;
}

// One tap on the random unlock: what is owned and in the purse before it, and what the show should
// look like. The money values sit on both sides of the price of 500: 499 buys nothing, 500 is
// enough.
struct RandomCase {
  const char* name;
  int page;
  std::vector<int> owned;  // besides the seeded first character
  int money;
  int rounds;  // full highlight rounds; -1 = unlocked at once, -2 = nothing bought
  bool toast;
};
const RandomCase kRandomCases[] = {
    {"TwoLockedFourRounds", 0, {}, 500, 4, false},
    {"ThreeLockedThreeRounds", 1, {}, 1200, 3, false},
    {"OneLockedAtOnce", 0, {2}, 500, -1, false},
    {"TooLittleMoney", 0, {}, 499, -2, true},
    {"NoLockedCharacterTheTapDoesNothing", 0, {2, 3}, 1000, -2, false},
};

class RandomUnlock : public ShopFixture, public testing::WithParamInterface<RandomCase> {};

// The winner is random, so the test never expects a fixed one. It notes what is locked before the
// tap, finds out afterwards which of those is now owned, and builds the expected highlights from
// that. This way it holds for whichever character is drawn.
TEST_P(RandomUnlock, CostsFiveHundredAndHighlightsByTheNumberLocked) {
  const RandomCase& c = GetParam();
  {
    for (int id : c.owned) LocalDataManager::SetRoleFlag(id);
    SetMoney(c.money);
    EnterShop();
    GroupItem& page = Page(0, c.page);
    // Parallel lists taken before the tap: locked[k] is a character's id and lockedIndex[k] its
    // place on the page. They must be filled before UnlockRandom(), since the winner no longer
    // counts as locked afterwards.
    std::vector<int> locked, lockedIndex;
    for (size_t i = 0; i < page.shopArry.size(); ++i)
      if (!LocalDataManager::IsHaveRole(page.shopArry[i]->itemId)) {
        locked.push_back(page.shopArry[i]->itemId);
        lockedIndex.push_back(static_cast<int>(i));
      }
    const int roleBefore = SavedRole();
    EXPECT_EQ(Shown(shop->buttonWhiteRight), !locked.empty() && c.money >= 500) << "the right button's look";
    // Entering the shop may already have called the host; clearing here makes the counts below
    // cover the unlock tap alone.
    host.ClearCalls();
    shop->UnlockRandom();
    EXPECT_EQ(Calls("showToastShort", "Not Enough Money!"), c.toast ? 1 : 0);
    if (c.rounds == -2) {
      EXPECT_EQ(Money(), c.money) << "nothing spent";
      EXPECT_FALSE(shop->isRandom);
      EXPECT_EQ(SavedRole(), roleBefore);
      for (int id : locked) EXPECT_FALSE(LocalDataManager::IsHaveRole(id));
      EXPECT_EQ(host.calls().size(), c.toast ? 1u : 0u) << "no analytics, no toast beyond the money one";
      return;
    }
    EXPECT_EQ(Money(), c.money - 500) << "paid before the show starts";
    // The first sample is taken right after the tap and before Back(), which itself plays two
    // frames, so the opening highlight is on record even if it moves on meanwhile.
    std::vector<int> frames{Lit()};
    if (shop->isRandom) {
      Back();  // the back key waits for the show
      EXPECT_TRUE(ShellManager::Instance->IsActive(E_MenuType::ShopMenu));
    }
    // The cap on samples ends the loop if the show never does; the check that the tap blocker is
    // down then follows.
    while (shop->isRandom && frames.size() < 1000) {
      EXPECT_TRUE(shop->boxObj->activeSelf()) << "taps are blocked during the show";
      frames.push_back(Lit());
      Frames(1);
    }
    frames.push_back(Lit());
    EXPECT_FALSE(shop->boxObj->activeSelf());
    int won = -1;
    // won is an index into locked and lockedIndex, not a character id. It must still be -1 when an
    // owned character turns up, so a second winner fails the check.
    for (size_t k = 0; k < locked.size(); ++k)
      if (LocalDataManager::IsHaveRole(locked[k])) {
        EXPECT_EQ(won, -1) << "exactly one character won";
        won = static_cast<int>(k);
      }
    ASSERT_NE(won, -1);
    EXPECT_EQ(SavedRole(), locked[static_cast<size_t>(won)]) << "the winner is equipped";
    EXPECT_EQ(GameManager::Instance->roleId, SavedRole()) << "and worn";
    EXPECT_EQ(Lit(), lockedIndex[static_cast<size_t>(won)]);
    EXPECT_TRUE(Shown(Item(lockedIndex[static_cast<size_t>(won)]).buttonObj)) << "shown as owned";
    if (c.rounds == -1) {
      // With one candidate isRandom is already false after the tap, so the loop above adds nothing
      // and only the samples before and after it remain.
      EXPECT_EQ(frames.size(), 2u) << "no show for a single candidate: won on the tap";
      return;
    }
    // The show runs the full rounds over the locked items, then one partial round that stops at
    // the winner. With items 1 and 2 locked, four rounds and item 2 won (won = 1), that is 1, 2
    // four times, then 1, then 2: ten highlights.
    std::vector<int> expected;
    for (int r = 0; r < c.rounds; ++r) expected.insert(expected.end(), lockedIndex.begin(), lockedIndex.end());
    expected.insert(expected.end(), lockedIndex.begin(), lockedIndex.begin() + won);
    expected.push_back(lockedIndex[static_cast<size_t>(won)]);  // then the winner's own frame
    EXPECT_EQ(Steps(frames), expected);
    EXPECT_EQ(Money(), c.money - 500) << "the show costs nothing more";
  }
}
// gtest appends the case name to the test name, so each name has to be unique and made of letters
// and digits only.
INSTANTIATE_TEST_SUITE_P(Shop, RandomUnlock, testing::ValuesIn(kRandomCases),
                         [](const testing::TestParamInfo<RandomCase>& i) { return std::string(i.param.name); });

// Runs the taps one after another in the same shop, so a gun or character equipped by one case is
// still equipped in the next.
TEST_F(ShopTest, TappingEquipsOwnedBaseGunsAndCharactersAndOnlyPreviewsTheRest) {
  LocalDataManager::SetGunFlag(102);
  LocalDataManager::SetGunFlag(301);
  LocalDataManager::SetRoleFlag(2);
  EnterShop();
  EXPECT_FALSE(ShellManager::Instance->levelItem->gameObject().activeSelf())
      << "the level banner stays on the start menu";
  const int firstGun = SavedGun();
  struct Case {
    int tab, page, index;
    int savedGun, savedRole;  // 0 = unchanged from before the tap
  };
  // The ids follow from the flags set above: guns 102 and 301 and character 2 are owned besides
  // what a new save holds. Tab 0 holds characters, tab 1 base guns and tab 2 level guns.
  const Case cases[] = {
      {1, 0, 1, 102, 0},  // owned base gun: equipped
      {1, 0, 2, 0, 0},    // base gun not owned: looked at only
      {2, 0, 0, 0, 0},    // owned level gun: never equipped here
      {0, 0, 1, 0, 2},    // owned character: equipped
      {0, 0, 2, 0, 0},    // locked character: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tab " << c.tab << " item " << c.index);
    Page(c.tab, c.page);
    // Read again for each case, because "unchanged" means since the last tap, not since the shop
    // was entered. For the second case, gunBefore is already the 102 that the first one equipped.
    const int gunBefore = SavedGun(), roleBefore = SavedRole();
    ShopItem& item = Item(c.index);
    item.ClickAction();
    Frames(1);
    EXPECT_EQ(SavedGun(), c.savedGun ? c.savedGun : gunBefore);
    EXPECT_EQ(SavedRole(), c.savedRole ? c.savedRole : roleBefore);
    EXPECT_EQ(GameManager::Instance->gunId, SavedGun()) << "the look follows the saved gun";
    EXPECT_EQ(GameManager::Instance->roleId, SavedRole()) << "and the saved character";
    // The preview and the frame are checked for guns only: a tapped gun is shown whether or not it
    // is owned, while a tap on a locked character is expected to do nothing.
    if (c.tab != 0) {
      EXPECT_EQ(shop->GetNowShowGunId(), item.itemId) << "the preview shows the tapped gun";
      EXPECT_EQ(Lit(), c.index);
    }
  }
  // Guards the table itself: had 102 been the equipped gun from the start, the first case would
  // pass without any equipping.
  EXPECT_NE(firstGun, SavedGun());
  // The equipped mark follows the saved gun on the base-gun tab.
  Page(1, 0);
  Frames(10);
  for (ShopItem* s : shop->nowGroupItem->shopArry) EXPECT_EQ(Shown(s->equipObj), s->itemId == SavedGun()) << s->itemId;
}

// Gun 301's table row: five levels.
struct UpgradeCase {
  const char* name;
  int level;
  int money;  // -1 = exactly the level's price, -2 = one coin short
  bool upgraded;
  const char* shows;  // "upgrade", "noMoney" or "max"
};
const UpgradeCase kUpgradeCases[] = {{"FirstLevelWithExactlyEnough", 0, -1, true, "upgrade"},
                                     {"OneCoinShort", 0, -2, false, "noMoney"},
                                     {"LastLevelWithExactlyEnough", 4, -1, true, "upgrade"},
                                     {"AtTheLastLevel", 5, 100000, false, "max"}};

class GunUpgrade : public ShopFixture, public testing::WithParamInterface<UpgradeCase> {};

TEST_P(GunUpgrade, CostsItsLevelsPriceAndStopsAtTheLastLevel) {
  const UpgradeCase& u = GetParam();
  EnterShop();
  const auto* gun = CsvUtils::GetGun(301);
  ASSERT_NE(gun, nullptr);
  {
    // At level 5 there is no further entry in the price list, so the price falls back to 0 instead
    // of reading past its end. That case brings its own 100000 coins, which shows that the level
    // limit, not the purse, stops it.
    const int price =
        u.level < static_cast<int>(gun->upgradeCost.size()) ? gun->upgradeCost[static_cast<size_t>(u.level)] : 0;
    // Resolves the money markers against the real table price, so the cases stay right when the
    // table changes: with a price of 300, -1 becomes 300 and -2 becomes 299.
    const struct {
      int level, money;
      bool upgraded;
      const char* shows;
    } c{u.level, u.money == -1 ? price : (u.money == -2 ? price - 1 : u.money), u.upgraded, u.shows};
    LocalDataManager::SetGunFlag(301);
    LocalDataManager::SetGunLevel(301, c.level);
    SetMoney(c.money);
    // The gun, its level and the purse were set after the shop was entered, so the page is opened
    // only now, and the panel is read after the tap and a frame.
    Page(2, 0);
    ShopItem& item = Item(0);
    ASSERT_EQ(item.itemId, 301);
    item.ClickAction();  // on the stage: the panel's plain buttons serve it
    Frames(1);
    GunUpgradeItem& panel = *item.upgradeItem;
    EXPECT_EQ(Text(panel.labelBullet), std::to_string(CsvUtils::GetBulletNum(301, c.level)) + "<sprite=0>");
    const std::string shows = c.shows;
    EXPECT_EQ(Shown(panel.buttonUpgrade), shows == "upgrade");
    EXPECT_EQ(Shown(panel.buttonNoMoney), shows == "noMoney");
    EXPECT_FALSE(Shown(panel.buttonUpgradeNew)) << "the New buttons are for guns off the stage";
    EXPECT_EQ(Shown(&panel.labelInfo->gameObject()), shows == "max");
    if (shows == "max") {
      EXPECT_EQ(Text(panel.labelInfo), "MAX LEVEL");
    }
    // The table is indexed by level here, which is valid only below the last level; the "max" case
    // must not get into this block.
    if (shows == "upgrade") {
      EXPECT_EQ(Text(panel.labelPrice), std::to_string(gun->upgradeCost[static_cast<size_t>(c.level)]));
      EXPECT_EQ(Text(panel.labelBulletUpgrade), "+" + std::to_string(gun->addBulletNum[static_cast<size_t>(c.level)]));
    }
    if (shows == "noMoney") {
      EXPECT_EQ(Text(panel.labelNoMoneyPrice), std::to_string(price));
    }
    // Pressed in every case, even when the button is hidden, so the action itself has to refuse
    // when money is short or the last level is reached.
    panel.UpgadeAction();
    EXPECT_EQ(LocalDataManager::GetGunLevel(301), c.upgraded ? c.level + 1 : c.level);
    // An upgrade always empties the purse here, because the cases that succeed start with exactly
    // the price.
    EXPECT_EQ(Money(), c.upgraded ? 0 : c.money);
    if (c.upgraded) {
      EXPECT_EQ(Text(panel.labelBullet), std::to_string(CsvUtils::GetBulletNum(301, c.level + 1)) + "<sprite=0>");
      EXPECT_TRUE(Shown(panel.fxObj));
      // The flash is up straight after the press and has to be down again within a second.
      Seconds(1);
      EXPECT_FALSE(Shown(panel.fxObj)) << "the upgrade flash ends";
    }
    // Another gun of the page uses the New buttons.
    ShopItem& other = Item(1);
    if (LocalDataManager::IsHaveGun(other.itemId)) {
      EXPECT_FALSE(Shown(other.upgradeItem->buttonUpgrade));
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Shop, GunUpgrade, testing::ValuesIn(kUpgradeCases),
                         [](const testing::TestParamInfo<UpgradeCase>& i) { return std::string(i.param.name); });

// Walks through every page of both gun tabs. Guns that are owned or whose condition is already met
// are skipped, as they carry no lock text.
TEST_F(ShopTest, LockedGunsNameTheLevelThatGivesThemOrSayTheyComeWithPlay) {
  EnterShop();
  for (int t = 1; t <= 2; ++t)
    for (size_t p = 0; p < shop->groupArry[static_cast<size_t>(t)].size(); ++p) {
      Page(t, static_cast<int>(p));
      for (ShopItem* s : shop->nowGroupItem->shopArry) {
        if (LocalDataManager::IsHaveGun(s->itemId) || CsvUtils::isGunPass(s->itemId)) continue;
        ASSERT_TRUE(Shown(s->unlockObj)) << s->itemId;
        // -1 means that no level gives this gun, which selects the general text; a result of 7
        // would be shown as "Level 7".
        const int level = CsvUtils::IsLevelReward(s->itemId);
        EXPECT_EQ(Text(s->labelInfo), level == -1 ? std::string("Unlock as play") : "Level " + std::to_string(level))
            << s->itemId;
      }
    }
}

class CoinVideo : public ShopFixture, public testing::WithParamInterface<bool> {};

// Runs once with a video ready and once without. The video's end is reported by hand through the
// host, so the purse can be checked before and after it.
TEST_P(CoinVideo, PaysOnlyWhenTheVideoEndsAndSaysWhenThereIsNone) {
  const bool ready = GetParam();
  {
    // A finished video is worth 250 coins, from 100 to 350. Without one, the purse stays at 100
    // even though the end is still reported below, because no reward was waiting for it.
    const struct {
      bool ready;
      int moneyAfter;
      int toasts;
    } c{ready, ready ? 350 : 100, ready ? 0 : 1};
    SetMoney(100);
    // Answered before the shop is entered, since the left button's look depends on it.
    host.AnswerBool("internalIsVideoAdsReady", c.ready);
    EnterShop();
    Page(0, 0);
    EXPECT_EQ(Shown(shop->buttonWhiteLeft), c.ready);
    EXPECT_EQ(Shown(shop->buttonGrayLeft), !c.ready);
    shop->AdAction();
    EXPECT_EQ(Calls("showToastLong", "NO INTERNET CONNECTION"), c.toasts);
    EXPECT_EQ(Money(), 100) << "nothing before the video ends";
    host.Fire("VideoAdsClosedCallBack");
    host.Fire("VideoAdsClosedCallBack");  // a second report pays nothing more
    EXPECT_EQ(Money(), c.moneyAfter);
    if (c.ready) {
      EXPECT_TRUE(ShellManager::Instance->stopUpdateMoney) << "the top bar counts up with the coins";
    }
    // The hold on the top bar's own money update has to be released by itself once the coins have
    // been counted up.
    Seconds(2.5f);
    EXPECT_FALSE(ShellManager::Instance->stopUpdateMoney);
  }
}
INSTANTIATE_TEST_SUITE_P(Shop, CoinVideo, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "VideoReady" : "NoVideo"; });

// Unlocking takes three steps: the item's AdAction() brings up the middle button, AdActionUnlock()
// asks for the video, and only the host's report of its end grants the gun.
TEST_F(ShopTest, AGunWhoseConditionIsMetIsUnlockedByVideoWithoutBeingEquipped) {
  // A level far along meets every level condition.
  SaveLevel(500);
  host.AnswerBool("internalIsVideoAdsReady", true);
  EnterShop();
  Page(2, 0);
  ShopItem* offer = nullptr;
  // Keeps the last gun on the page that is not owned but has its condition met; the test needs at
  // least one such gun.
  for (ShopItem* s : shop->nowGroupItem->shopArry)
    if (!LocalDataManager::IsHaveGun(s->itemId) && CsvUtils::isGunPass(s->itemId)) offer = s;
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(Shown(offer->buttonAd));
  offer->AdAction();
  EXPECT_TRUE(Shown(shop->buttonWhiteMid));
  EXPECT_FALSE(Shown(shop->buttonWhiteLeft)) << "the middle button takes the left one's place";
  const int equipped = SavedGun();
  shop->AdActionUnlock();
  EXPECT_FALSE(LocalDataManager::IsHaveGun(offer->itemId));
  host.Fire("VideoAdsClosedCallBack");
  EXPECT_TRUE(LocalDataManager::IsHaveGun(offer->itemId));
  EXPECT_EQ(SavedGun(), equipped);
  EXPECT_TRUE(Shown(offer->buttonObj));
  EXPECT_FALSE(Shown(shop->buttonWhiteMid));
}

// Follows one visit to the shop from entry to the back key, comparing the complete list of visible
// models at each stop, so a model left over from an earlier tab fails the test too.
TEST_F(ShopTest, TheStageShowsTheModelOfTheShownIdAndTheCameraHookFollowsTheShop) {
  std::vector<bool> views;
  // Set before the shop is entered, so that the entry itself is recorded as the first true.
  ShopMenu::stageViewHook = [&views](bool entered) { views.push_back(entered); };
  LocalDataManager::SetRoleFlag(2);
  EnterShop();
  EXPECT_EQ(views, std::vector<bool>{true});
  ASSERT_NE(shop->stageObj, nullptr);
  EXPECT_TRUE(shop->stageObj->activeSelf()) << "the stage is up while the shop is";
  // A visible character other than the current one is listed as "role -1", which matches no
  // expected list. Guns are named by gunIndex, which runs parallel to gunArry.
  auto shownModels = [this] {
    std::vector<std::string> names;
    for (engine::GameObject* r : shop->roleArry)
      if (r && r->activeSelf()) names.push_back("role " + std::to_string(r == shop->nowRole ? shop->nowRoleNum : -1));
    for (size_t j = 0; j < shop->gunArry.size(); ++j)
      if (shop->gunArry[j] && shop->gunArry[j]->activeSelf())
        names.push_back("gun " + std::to_string(shop->gunIndex[j]));
    return names;
  };
  auto shownPictures = [this] {
    std::vector<std::string> names;
    for (engine::Transform* c : shop->pictureRoot->children())
      if (c->gameObject().activeSelf()) names.push_back(c->gameObject().name());
    return names;
  };
  Page(0, 0);
  EXPECT_EQ(shownModels(), std::vector<std::string>{"role " + std::to_string(SavedRole())});
  EXPECT_TRUE(shownPictures().empty()) << "a character with a model needs no picture";
  Item(1).ClickAction();
  EXPECT_EQ(shownModels(), std::vector<std::string>{"role 2"});
  Page(2, 0);
  Item(2).ClickAction();  // a locked level gun: looked at
  EXPECT_EQ(shownModels(), std::vector<std::string>{"gun " + std::to_string(Item(2).itemId)});
  Seconds(1);  // past the start menu's tap lock
  Back();
  EXPECT_TRUE(ShellManager::Instance->IsActive(E_MenuType::StartMenu));
  EXPECT_EQ(views, (std::vector<bool>{true, false}));
  EXPECT_FALSE(shop->stageObj->activeSelf()) << "the stage goes with the shop";
  EXPECT_TRUE(shownModels().empty());
  // The hook is static and holds a reference to the local views, so it must be cleared before that
  // vector is gone; a later shop visit would otherwise write into it.
  ShopMenu::stageViewHook = nullptr;
}

// Through the shell's own binding the camera rig turns to its shop view and frames the
// stage: the model shown stands in the middle of the preview window, in front of the camera.
TEST_F(ShopTest, TheShopCameraFramesThePreviewInItsWindow) {
  EnterShop();
  GameCamera* camera = GameCamera::Instance;
  ASSERT_NE(camera, nullptr);
  CameraBehaviour& rig = *camera->CameraBehaviour;
  EXPECT_EQ(rig.StateType(), CameraBehaviour::E_State::Shop);
  Seconds(1.5f);  // the slow blend settles
  // Uses the separate camera transform when the rig has one, otherwise the transform of the camera
  // object itself.
  engine::Transform& eye = camera->CameraTransform ? *camera->CameraTransform : camera->transform();
  const engine::Vector3 mark = shop->stageObj->transform().Find("pos")->position();
  EXPECT_LT(engine::math::Distance(eye.position(), mark), 0.05f) << "the camera stands at the stage's mark";
  engine::Camera* view = engine::Camera::main();
  ASSERT_NE(view, nullptr);
  engine::ui::RectTransform* window =
      shop->pictureRoot->parent()->gameObject().GetComponent<engine::ui::RectTransform>();
  engine::Vector3 c[4];
  window->GetWorldCorners(c);
  const float screenW = static_cast<float>(view->pixelWidth()), screenH = static_cast<float>(view->pixelHeight());
  // WorldToViewportPoint gives fractions of the view, while the window's corners are in pixels, so
  // x and y are scaled first: 0.5 on a view 1000 pixels wide is 500. A point behind the camera can
  // still land inside the rectangle, hence the check on z.
  auto inWindow = [&](const engine::Vector3& world) {
    const engine::Vector3 v = view->WorldToViewportPoint(world);
    const float x = v.x * screenW, y = v.y * screenH;
    return v.z > 0 && x > c[0].x && x < c[2].x && y > c[0].y && y < c[2].y;
  };
  ASSERT_NE(shop->nowRole, nullptr);
  // The model's origin is at its feet, so 0.1 and 1.7 above it stand for the lowest and highest
  // parts that have to be visible.
  const engine::Vector3 feet = shop->nowRole->transform().position();
  EXPECT_TRUE(inWindow(feet + engine::Vector3{0, 0.1f, 0})) << "the character's feet";
  EXPECT_TRUE(inWindow(feet + engine::Vector3{0, 1.7f, 0})) << "and head are in the window";
  Page(1, 0);
  // An index into gunArry, not a gun id; -1 means that no gun model is up.
  int shownGun = -1;
  for (size_t j = 0; j < shop->gunArry.size(); ++j)
    if (shop->gunArry[j] && shop->gunArry[j]->activeSelf()) shownGun = static_cast<int>(j);
  ASSERT_NE(shownGun, -1) << "the equipped rifle has a model";
  EXPECT_TRUE(inWindow(shop->gunArry[static_cast<size_t>(shownGun)]->transform().position()));
  Seconds(1);
  Back();
  EXPECT_EQ(rig.StateType(), CameraBehaviour::E_State::Ready) << "back to the start menu's view";
}

// Every 4 s one of the two corner bursts comes up for 2 s and plays: its ring spreads out.
TEST_F(ShopTest, ABurstComesEveryFourSecondsSpreadsAndGoesAfterTwo) {
  EnterShop();
  ASSERT_EQ(shop->fxArry.size(), 2u);
  // Gives -1 for no burst, 0 or 1 for the one that is up, and 99 when both are, so the check for
  // exactly one also catches the pair.
  auto shown = [this] {
    int n = -1;
    for (size_t i = 0; i < shop->fxArry.size(); ++i)
      if (shop->fxArry[i]->activeSelf()) n = n == -1 ? static_cast<int>(i) : 99;
    return n;
  };
  // Stops shortly before the four seconds are over, then goes on frame by frame, so that the burst
  // is caught as it appears and the times below count from there.
  Seconds(3.8f);
  EXPECT_EQ(shown(), -1);
  for (int i = 0; i < 30 && shown() == -1; ++i) Frames(1);
  const int burst = shown();
  ASSERT_TRUE(burst == 0 || burst == 1) << "exactly one burst at a time";
  engine::Transform* ring = shop->fxArry[static_cast<size_t>(burst)]->transform().Find("ring");
  ASSERT_NE(ring, nullptr);
  const float start = ring->localScale().x;
  Seconds(0.4f);
  EXPECT_GT(ring->localScale().x, start + 0.2f) << "the ring spreads";
  // Together with the 0.4 s above this is 2.1 s since the burst came, just past its two seconds.
  Seconds(1.7f);
  EXPECT_EQ(shown(), -1) << "gone 2 s after it came";
}

TEST_F(ShopTest, PurchasesAreInTheSaveFileTheMomentTheyAreMade) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "outpost_shop_test";
  // Clears what an earlier, interrupted run may have left, so that the purchases found at the end
  // can only come from this one.
  std::filesystem::remove_all(dir);
  engine::StoreOpenResult opened = engine::OpenSqliteStore(dir.string());
  ASSERT_NE(opened.store, nullptr) << opened.error;
  // The world and LocalDataManager each keep their own store, so both are switched to the file
  // before anything is saved.
  world.SetStore(opened.store.get());
  LocalDataManager::SetStore(opened.store.get());
  CsvUtils::InitFirst();
  LocalDataManager::SetRoleFlag(2);
  LocalDataManager::SetGunFlag(301);
  LocalDataManager::SetGunFlag(102);
  // Exactly the two payments to come: 500 for the random character and 300 for the first level of
  // gun 301. Equipping is free, so the saved purse must end at 0.
  SetMoney(500 + 300);
  EnterShop();
  Page(0, 0);
  // With character 2 already owned, 3 is the only one left on this page, which makes the random
  // result certain and lets the check below name it.
  shop->UnlockRandom();  // one locked character left: won at once
  Page(1, 0);
  Item(1).ClickAction();  // equip gun 102
  Page(2, 0);
  Item(0).upgradeItem->UpgadeAction();

  // A second connection, as the next run would open it, while this one was never closed.
  engine::StoreOpenResult reopened = engine::OpenSqliteStore(dir.string());
  ASSERT_NE(reopened.store, nullptr) << reopened.error;
  // From here on the reads go through the second connection, so they see what is in the file
  // rather than anything held by the first store.
  LocalDataManager::SetStore(reopened.store.get());
  EXPECT_TRUE(LocalDataManager::IsHaveRole(3));
  EXPECT_EQ(SavedRole(), 3);
  EXPECT_EQ(SavedGun(), 102);
  EXPECT_EQ(LocalDataManager::GetGunLevel(301), 1);
  EXPECT_EQ(Money(), 0);
  LocalDataManager::SetStore(opened.store.get());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace shell_test
