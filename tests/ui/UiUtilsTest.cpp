// The UI utilities: the coin fly and its queued count-ups, the spring, the paged list and the
// canvas position of world points.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "host/QualityManager.h"
#include "progress/LocalDataManager.h"
#include "tests/ui/ShellFixture.h"
#include "ui/SpringPosition.h"
#include "ui/UICenterOnChild.h"
#include "ui/UIProximityScale.h"
#include "ui/UIUtils.h"
#include "ui/menus/TopMenu.h"

namespace shell_test {
namespace {

using engine::Vector3;

// The pairs 19/20, 59/60 and 119/120 straddle the edges of the bands, and both sides of each pair
// give the same count: 3, 10 and 14. The bands therefore meet without a jump. An amount of 0 still
// sends one coin.
TEST(CoinCountTest, DialogFliesScaleWithTheAmountInFourBands) {
  struct Case {
    int amount, coins;
  };
  const Case cases[] = {{0, 1},   {4, 2},    {19, 3},   {20, 3},   {50, 8},   {59, 10},
                        {60, 10}, {100, 13}, {119, 14}, {120, 14}, {250, 16}, {1000, 25}};
  for (const Case& c : cases) EXPECT_EQ(UIUtils::CoinCount(c.amount), c.coins) << c.amount;
}

// Boots the whole shell for each test and keeps the three objects the tests work on. The pointers
// belong to the shell and its world.
class UiUtilsTest : public ShellFixture {
 protected:
  // The base set-up has to come first, since booting needs its world. The thirty frames let the
  // shell start up before a test looks at it.
  void SetUp() override {
    ShellFixture::SetUp();
    shell = &BootShell();
    utils = shell->utils;
    top = Menu<TopMenu>(E_MenuType::TopMenu);
    Frames(30);
  }
  // Counts the coins still on their way; a coin leaves the list when it arrives.
  int Flying() const { return static_cast<int>(utils->coins.size()); }
  // Reads the money bar as a number. Text that is not a number makes stoi throw, which fails the
  // test.
  int Label() const { return std::stoi(top->label->text()); }

  ShellManager* shell = nullptr;
  UIUtils* utils = nullptr;
  TopMenu* top = nullptr;
};

TEST_F(UiUtilsTest, ADialogFlyOf250Sends16CoinsAndTheLowestTierOnlyThree) {
  ASSERT_NE(utils, nullptr);
  // The second argument is the amount the count starts from, the third what is added, and the last
  // picks the dialog fly over the HUD one. For 250 the dialog fly uses the 16 that CoinCount
  // gives.
  utils->ShowCoin(shell->transform(), 0, 250, top->label, top->coinImage, true);
  EXPECT_EQ(Flying(), 16);
  // Long enough for all 16 coins to land, so the second fly is counted from an empty list.
  Seconds(3);
  EXPECT_EQ(Flying(), 0) << "every coin is destroyed on arrival";
  QualityManager::hasInit = true;
  // The tier is forced by hand, and the same amount that gave 16 coins now gives 3.
  QualityManager::currentQuality = Quality::Worst;
  utils->ShowCoin(shell->transform(), 0, 250, top->label, top->coinImage, true);
  EXPECT_EQ(Flying(), 3);
}

TEST_F(UiUtilsTest, AHudFlySendsThreeToFiveCoinsWhateverTheAmount) {
  std::set<int> seen;
  // Three amounts with twelve flies each make 36 draws. If 3, 4 and 5 were equally likely, the
  // chance of missing one of them would be about 1.4 in a million, so the check on the set below
  // is steady.
  for (int amount : {1, 40, 5000}) {
    for (int i = 0; i < 12; ++i) {
      utils->ShowCoin(shell->transform(), 0, amount, top->label, top->coinImage, false);
      const int n = Flying();
      EXPECT_GE(n, 3);
      EXPECT_LE(n, 5);
      seen.insert(n);
      // The coins of this fly must be gone before the next one, or Flying would count both.
      Seconds(2);
    }
  }
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
}

// Two flies in a row: the first arriving coin of each queues its count-up; the second starts
// only once the first has counted for its 0.5 s.
TEST_F(UiUtilsTest, TwoFliesInARowCountUpOneAfterTheOther) {
  shell->stopUpdateMoney = true;  // the bar's own refresh would overwrite the count
  utils->ShowCoin(shell->transform(), 100, 50, top->label, top->coinImage, true);
  // Starts at 150, where the first fly ends (100 + 50), so the two counts join up.
  utils->ShowCoin(shell->transform(), 150, 20, top->label, top->coinImage, true);
  std::vector<int> values;
  for (int i = 0; i < 150; ++i) {
    Frames(1);
    // Keeps a value only when the label has changed, so the list holds the steps of the count and
    // not one entry per frame.
    if (values.empty() || values.back() != Label()) values.push_back(Label());
  }
  ASSERT_FALSE(values.empty());
  // Counts 100 -> 150 first, then 150 -> 170, never going back.
  for (size_t i = 1; i < values.size(); ++i) EXPECT_GE(values[i], values[i - 1]) << i;
  EXPECT_EQ(values.back(), 170);
  // The exact 150 must have been on the label for a frame: the first count reaches its end before
  // the second begins.
  EXPECT_TRUE(std::find(values.begin(), values.end(), 150) != values.end());
  EXPECT_GT(values.size(), 20u) << "counted step by step, not jumped";
  EXPECT_TRUE(utils->queue.empty());
}

TEST_F(UiUtilsTest, TheMoneyBarRefreshesEveryHalfSecondUnlessACoinFlyHoldsIt) {
  LocalDataManager::SetLocalData(LocalDataType::Money, 1234);
  // Just over one refresh period, so the bar must have read the new amount once.
  Seconds(0.55f);
  EXPECT_EQ(Label(), 1234);
  shell->StopUpdateMoney();
  LocalDataManager::SetLocalData(LocalDataType::Money, 2000);
  Seconds(2.8f);
  EXPECT_EQ(Label(), 1234) << "held while the coins fly";
  // Together with the wait before it this makes 3.55 s since the hold began: still held at 2.8 s,
  // released and refreshed by 3.55 s.
  Seconds(0.75f);
  EXPECT_EQ(Label(), 2000);
}

// Only the distance along the chosen axis counts, and its sign does not. The scale falls evenly
// from 2 at contact to 1 at 100 units: 50 away gives 1.5, 80 away gives 1.2, and 300 away stays at
// 1. On the Y axis an offset of 80 in x changes nothing.
TEST_F(UiUtilsTest, ProximityScalesFromLargestAtContactToSmallestFromTheDistanceOn) {
  engine::GameObject* item = world.CreateObject("item");
  engine::GameObject* centre = world.CreateObject("centre");
  auto* s = item->AddComponent<UIProximityScale>();
  s->proximityObject = &centre->transform();
  s->maxScale = {2, 2, 1};
  s->minScale = {1, 1, 1};
  s->minScaleDistance = 100;
  struct Case {
    ProximityAxis axis;
    Vector3 at;
    float scale;
  };
  const Case cases[] = {{ProximityAxis::Y, {0, 0, 0}, 2},    {ProximityAxis::Y, {0, 50, 0}, 1.5f},
                        {ProximityAxis::Y, {0, -100, 0}, 1}, {ProximityAxis::Y, {0, 300, 0}, 1},
                        {ProximityAxis::Y, {80, 0, 0}, 2},   {ProximityAxis::X, {80, 0, 0}, 1.2f}};
  for (const Case& c : cases) {
    s->proximityAxis = c.axis;
    item->transform().SetPosition(c.at);
    // The component sets the scale during a frame, so each case needs one after the move.
    Frames(1);
    EXPECT_FLOAT_EQ(item->transform().localScale().x, c.scale) << c.at.x << "," << c.at.y;
  }
}

// The object has no parent, so its local and world positions are the same and one set of checks
// serves both modes.
TEST_F(UiUtilsTest, TheSpringSnapsOntoItsTargetTellsOnceAndStops) {
  for (bool worldSpace : {false, true}) {
    SCOPED_TRACE(worldSpace ? "world" : "local");
    engine::GameObject* o = world.CreateObject("spring");
    o->transform().SetLocalPosition({0, 0, 0});
    const Vector3 target{300, -120, 0};
    SpringPosition* s =
        worldSpace ? SpringPosition::Begin(*o, target, 10) : SpringPosition::BeginLocalPosition(*o, target, 10);
    int finished = 0;
    // Attached after the spring has begun and still called, since nothing is finished before a
    // frame has run.
    s->onFinished = [&] { ++finished; };
    Frames(1);
    const Vector3 early = o->transform().position();
    EXPECT_GT(early.x, 0);
    EXPECT_LT(early.x, 300) << "moves towards the target, not onto it";
    Seconds(3);
    // Compared without a tolerance: easing alone would only come ever closer, so equality shows
    // the final snap.
    EXPECT_EQ(o->transform().position(), target) << "snapped exactly";
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(s->enabled());
    // Moved away by hand once the spring is disabled; a spring still running would pull the object
    // back to the target.
    o->transform().SetPosition({5, 5, 0});
    Frames(5);
    EXPECT_EQ(o->transform().position(), (Vector3{5, 5, 0})) << "a stopped spring leaves the object alone";
  }
}

TEST_F(UiUtilsTest, APagedListOfFourSnapsToWholePagesPastATenthOfAPage) {
  engine::GameObject* list = world.CreateObject("list", &shell->transform());
  list->AddComponent<engine::ui::RectTransform>();
  engine::GameObject* grid = world.CreateObject("grid", &list->transform());
  for (int i = 0; i < 4; ++i) world.CreateObject("page" + std::to_string(i), &grid->transform());
  engine::GameObject* hidden = world.CreateObject("hidden", &grid->transform());
  hidden->SetActive(false);
  auto* pages = list->AddComponent<UICenterOnChild>();
  // The grid is set before the first frame, as the pages are expected to be counted once that
  // frame has run.
  pages->UIGrid = &grid->transform();
  Frames(1);
  ASSERT_EQ(pages->pageCount, 4) << "inactive children are no pages";
  // Page i of n sits at i / (n - 1) of the scroll range, so four pages lie a third apart.
  EXPECT_EQ(pages->pageArray, (std::vector<float>{0, 1.0f / 3, 2.0f / 3, 1}));
  struct Case {
    float dragTo;
    int page;
  };
  // From page 1 (at 1/3): the threshold is a tenth of a page, 1/30.
  const Case cases[] = {{1.0f / 3 + 0.02f, 1}, {1.0f / 3 - 0.02f, 1}, {1.0f / 3 + 0.04f, 2}, {1.0f / 3 - 0.04f, 0}};
  for (const Case& c : cases) {
    // EndDragAt moves the current page, so each case is put back on page 1. A drag of 0.02 is
    // under 1/30 (about 0.033) and stays; 0.04 is over it and turns one page in its direction.
    pages->currentPage = 1;
    pages->EndDragAt(c.dragTo);
    EXPECT_EQ(pages->currentPage, c.page) << c.dragTo;
  }
  // Stepping left from the first page or right from the last one stays put and does not wrap
  // around.
  pages->currentPage = 0;
  pages->ToLeft();
  EXPECT_EQ(pages->currentPage, 0);
  pages->currentPage = 3;
  pages->ToRight();
  EXPECT_EQ(pages->currentPage, 3);
  pages->ToLeft();
  EXPECT_EQ(pages->currentPage, 2);
  EXPECT_FLOAT_EQ(pages->targetPagePosition, 2.0f / 3);

  // A list of one page has nowhere to go (its page size would be 1 / 0).
  engine::GameObject* single = world.CreateObject("single", &shell->transform());
  engine::GameObject* grid1 = world.CreateObject("grid", &single->transform());
  world.CreateObject("page", &grid1->transform());
  auto* one = single->AddComponent<UICenterOnChild>();
  one->UIGrid = &grid1->transform();
  Frames(1);
  EXPECT_EQ(one->pageArray, std::vector<float>{0});
  // A drag to 0.7 would pass the threshold of a longer list; here page and target both remain 0.
  one->EndDragAt(0.7f);
  one->ToRight();
  EXPECT_EQ(one->currentPage, 0);
  EXPECT_EQ(one->targetPagePosition, 0);
}

TEST_F(UiUtilsTest, WorldPointsLandOnTheCanvasInsideTheMargin) {
  engine::Camera* cam = world.Service<engine::RenderService>().mainCamera();
  ASSERT_NE(cam, nullptr);
  const engine::Transform& t = cam->transform();
  // Canvas positions are measured from the middle, so the left edge is at -360 and the margin line
  // beside it at m - 360.
  const float W = 720, H = 1280, m = UIUtils::kMargin;
  struct Case {
    const char* what;
    Vector3 point;
    Vector3 canvas;
    int side;
  };
  const Vector3 ahead = t.position() + t.forward() * 20.0f;
  // The last field is the side on which the point leaves the screen: 0 for left, 1 for right and
  // -1 for neither. The point behind the camera is expected in the lower-left corner of the
  // margin, with side -1.
  const Case cases[] = {
      {"straight ahead", ahead, {0, 0, 0}, -1},
      // Behind the camera the projection mirrors: a point off to the world's left lands right
      // of the middle in viewport terms.
      {"behind, right in viewport terms",
       t.position() - t.forward() * 20.0f - t.right() * 10.0f,
       {m - W / 2, m - H / 2, 0},
       -1},
      {"far left ahead", ahead - t.right() * 200.0f, {m - W / 2, 0, 0}, 0},
      {"far right ahead", ahead + t.right() * 200.0f, {W / 2 - m, 0, 0}, 1},
  };
  for (const Case& c : cases) {
    const Vector3 got = shell->utils->ConvertObjToViewPos(c.point);
    EXPECT_NEAR(got.x, c.canvas.x, 1.0f) << c.what;
    // The tolerance in height hangs on the word "ahead" in the case's description, so rewording a
    // case can change how strictly it is checked. Points ahead may be 40 units off, the one behind
    // only 1.
    if (std::string_view(c.what).find("ahead") != std::string_view::npos)
      EXPECT_NEAR(got.y, c.canvas.y, 40.0f) << c.what;
    else
      EXPECT_NEAR(got.y, c.canvas.y, 1.0f) << c.what;
    EXPECT_EQ(shell->utils->GetScreenIndex(c.point), c.side) << c.what;
  }
}

}  // namespace
}  // namespace shell_test
