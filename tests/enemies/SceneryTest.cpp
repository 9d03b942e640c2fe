// Covers, barrels and walls of the shipped segments: what player fire and blasts do to them.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "enemies/Cover.h"
#include "enemies/CoverHud.h"
#include "enemies/Explorer.h"
#include "enemies/Wall.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "host/QualityManager.h"
#include "tables/Csv.h"
#include "tables/GlobalCsv.h"
#include "tests/enemies/EnemyFixture.h"
#include "util/ObjectLayer.h"
#include "weapons/ProjectileManager.h"
#include "weapons/WeaponFeedback.h"

namespace enemy_test {
namespace {

using _Scripts::CsvDataUtil::GlobalCsv;
using engine::Vector3;

// Breaks the scenery of the booted game scene with bullets, blasts or direct calls, steps the
// world clock, and checks health, physics pieces, coins and hiding. Every test starts from a fresh
// boot whose segment 0 must hold at least two covers and two barrels. The coin chances live in the
// global table, which outlasts a test, so teardown loads the shipped values again. Later tests
// build a wall by hand and walk through every segment file on disk, checking that hits can reach
// its scenery.
class SceneryTest : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    Boot();
    ASSERT_GE(gm->sceneCover[0].size(), 2u);
    ASSERT_GE(gm->sceneExplore[0].size(), 2u);
    // Counts the covers that paid out coins; the coin tests read it as one call for each cover
    // that dropped.
    CoverHud::Of(world).stopUpdateMoney = [this] { ++moneyStops; };
  }
  void TearDown() override {
    SetCoinChances("0.3$0.1");  // as shipped, for the suites that follow
    EnemyFixture::TearDown();
  }

  Cover* CoverAt(size_t i) { return gm->sceneCover[0][i]; }
  Explorer* BarrelAt(size_t i) { return gm->sceneExplore[0][i]; }
  // Reads the first renderer only; at() throws on a cover without renderers instead of reading
  // past the end.
  static float White(const Cover& c) { return c.meshRender.at(0)->material()->GetFloat("_White"); }
  // Effects shown or not, as the device's quality tier decides.
  // The shipped Global row with other coin chances for covers ("a$b": before level 6, from it).
  static void SetCoinChances(const std::string& chances) {
    // Held by value in the lambda below, so every path except the Global table still reads as
    // shipped.
    const auto shipped = _Scripts::CsvData::DirectoryTableReader(OUTPOST_RESOURCE_DIR);
    auto reader = [shipped, chances](std::string_view path) -> std::optional<std::string> {
      std::optional<std::string> text = shipped(path);
      if (text && path == "data/Global.csv") {
        // The commas on both sides make the match a whole cell, nine characters with them. If the
        // shipped cell ever changes, the expectation fails and the table is passed on unaltered.
        const size_t at = text->find(",0.3$0.1,");
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos) text->replace(at, 9, "," + chances + ",");
      }
      return text;
    };
    GlobalCsv::Load(std::make_shared<const _Scripts::CsvData::Csv>(reader, 0));
  }
  static void ShowFx(bool on) {
    // Both values are static and last beyond one test, so a test that depends on effects has to
    // call this itself.
    QualityManager::hasInit = true;
    QualityManager::currentQuality = on ? Quality::High : Quality::Worst;
  }

  int moneyStops = 0;
};

// ---------------------------------------------------------------- covers

TEST_F(SceneryTest, PlayerBulletsWearACoverDownAndBreakItOnTheHitThatEndsItsHealth) {
  Cover* cover = CoverAt(0);
  cover->hp = 60;  // three hits of 22
  // Two units off on the -z side and half a unit up, so a shot along +z meets the front of the
  // cover.
  const Vector3 front = cover->transform().position() + Vector3{0, 0.5f, -2};
  const auto kind = static_cast<E_ProjectileType>(102);  // the gun's bullet row 1102: 22 a hit
  for (int shot = 1; shot <= 3; ++shot) {
    ASSERT_NE(gm->projectileManager->SpawnProjectile(kind, front, {0, 0, 1}, 1102, false), nullptr);
    StepSeconds(0.2f);
    // Health goes 38, 16, -6: it is not clamped at zero, and only the third hit breaks the cover.
    EXPECT_EQ(cover->hp, 60 - 22 * shot) << "shot " << shot;
    EXPECT_EQ(cover->isBoom, shot == 3) << "shot " << shot;
  }
  // A broken cover no longer stops anything, and its pieces are handed to physics, while the
  // object itself stays shown until the hide delay is over.
  for (engine::BoxCollider* b : cover->box) EXPECT_FALSE(b->enabled());
  ASSERT_FALSE(cover->rigidbodys.empty());
  for (engine::Rigidbody* piece : cover->rigidbodys) EXPECT_FALSE(piece->isKinematic());
  EXPECT_TRUE(cover->gameObject().activeSelf());
  StepSeconds(Cover::kHideDelay);
  EXPECT_FALSE(cover->gameObject().activeSelf());
}

TEST_F(SceneryTest, AFlashRunsTwoFadesAndAHitDuringItDoesNotStartItAgain) {
  Cover* cover = CoverAt(0);
  // Two hits of 30 leave 40, so the cover never breaks and only the flash is being watched.
  cover->hp = 100;
  Projectile* bullet = Bullet(static_cast<E_ProjectileType>(101), 1101);  // 30 a hit
  bullet->SendHit(cover->gameObject());
  EXPECT_EQ(cover->hp, 70);
  EXPECT_TRUE(cover->isWhite);
  EXPECT_FLOAT_EQ(White(*cover), 1.0f);
  StepSeconds(0.25f);
  // The value falls as the flash fades. No time passes between here and the second hit, so an
  // equal value afterwards shows that the hit took health without restarting the fade.
  const float fading = cover->whiteTime;
  EXPECT_LT(fading, 1.0f);
  bullet->SendHit(cover->gameObject());
  EXPECT_EQ(cover->hp, 40);
  EXPECT_FLOAT_EQ(cover->whiteTime, fading);  // runs on
  // At 0.75 s one fade is done and counted and the second is running; at 1.25 s both are over and
  // the material is back at 0.
  StepSeconds(0.5f);
  EXPECT_TRUE(cover->isWhite);  // the second fade
  EXPECT_EQ(cover->whiteNumNow, 1);
  StepSeconds(0.5f);
  EXPECT_FALSE(cover->isWhite);
  EXPECT_FLOAT_EQ(White(*cover), 0.0f);
}

TEST_F(SceneryTest, ABreakingCoverTakesItsChildCoversWithItAndEachRollsItsOwnCoins) {
  SetCoinChances("1$1");  // every roll drops
  // Coins need effects as well as a winning roll, so both are forced here.
  ShowFx(true);
  Cover* parent = CoverAt(0);
  Cover* child = CoverAt(1);
  parent->childCovers = {nullptr, child};  // scene data may hold empty entries
  const int money = gm->moneyNum;
  parent->StartBoom();
  EXPECT_TRUE(parent->isBoom);
  EXPECT_TRUE(child->isBoom);
  EXPECT_EQ(moneyStops, 2);
  // A cover that drops gives 1 to 10 coins, so parent and child together give 2 to 20.
  EXPECT_GE(gm->moneyNum - money, 2);
  EXPECT_LE(gm->moneyNum - money, 20);
  parent->StartBoom();  // once only
  EXPECT_EQ(moneyStops, 2);
}

TEST_F(SceneryTest, CoinChanceFollowsTheSavedLevelAndNeedsEffects) {
  struct Case {
    std::string chances;
    int level;
    bool fx;
    bool drops;
  };
  // Chances of 0 and 1 take the luck out of the rolls. The pair "1$0" pins the border: level 5
  // still uses the first number and drops, level 6 uses the second and does not.
  const Case cases[] = {
      {"1$0", 3, true, true}, {"1$0", 5, true, true},   {"1$0", 6, true, false}, {"0$1", 3, true, false},
      {"0$1", 8, true, true}, {"1$1", 3, false, false}, {"1", 8, true, false},  // no chance for late levels in the
                                                                                // table: nothing, not a read past its
                                                                                // end
  };
  size_t next = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " fx " << c.fx);
    SetCoinChances(c.chances);
    ShowFx(c.fx);
    LocalDataManager::SetLocalData(LocalDataType::Level, c.level);
    // One fresh cover per case: shown again, a broken cover stands whole.
    Cover* cover = CoverAt(next++ % gm->sceneCover[0].size());
    // The index wraps round, so a cover broken by an earlier case can come up again. No time
    // passes between cases, so it is still shown and has to be switched off before it can be shown
    // anew.
    cover->gameObject().SetActive(false);
    cover->gameObject().SetActive(true);
    cover->ResetCover();
    const int money = gm->moneyNum;
    const int stops = moneyStops;
    cover->StartBoom();
    EXPECT_EQ(gm->moneyNum > money, c.drops);
    EXPECT_EQ(moneyStops > stops, c.drops);
    if (c.drops) {
      EXPECT_GE(gm->moneyNum - money, 1);
      EXPECT_LE(gm->moneyNum - money, 10);
    }
  }
}

TEST_F(SceneryTest, ACoverShownAgainStandsWholeWithItsPiecesBackInPlace) {
  Cover* cover = CoverAt(0);
  std::vector<Vector3> rest;
  // Local positions, taken before the break, are what the pieces must return to.
  for (engine::Rigidbody* piece : cover->rigidbodys) rest.push_back(piece->transform().localPosition());
  cover->StartBoom();
  StepSeconds(1.0f);  // the pieces fly and fall
  bool moved = false;
  for (size_t i = 0; i < rest.size(); ++i)
    moved = moved || engine::math::Distance(cover->rigidbodys[i]->transform().localPosition(), rest[i]) > 0.05f;
  EXPECT_TRUE(moved);
  // One second has already passed since the break, so this goes well beyond the hide delay.
  StepSeconds(Cover::kHideDelay);
  ASSERT_FALSE(cover->gameObject().activeSelf());

  // Showing the object is enough to restore it: no reset is called here, yet health, colliders and
  // pieces must all be back.
  cover->gameObject().SetActive(true);  // the segment is used again
  EXPECT_FALSE(cover->isBoom);
  EXPECT_EQ(cover->hp, Cover::kHp);
  for (engine::BoxCollider* b : cover->box) EXPECT_TRUE(b->enabled());
  StepSeconds(1.0f);  // at rest: kinematic pieces do not fall again
  for (size_t i = 0; i < rest.size(); ++i) {
    EXPECT_TRUE(cover->rigidbodys[i]->isKinematic());
    EXPECT_LT(engine::math::Distance(cover->rigidbodys[i]->transform().localPosition(), rest[i]), 1e-4f) << i;
  }
  EXPECT_TRUE(cover->gameObject().activeSelf());        // the old hide does not come back
  gm->CheckCover(cover->transform().position(), 1.0f);  // and it breaks again
  EXPECT_TRUE(cover->isBoom);
}

// ---------------------------------------------------------------- barrels

TEST_F(SceneryTest, BarrelsSetOffTogetherAndAgainInTheSameFrameHurtEachEnemyOnce) {
  Explorer* a = BarrelAt(0);
  Explorer* b = BarrelAt(1);
  const Vector3 pa = a->transform().position();
  const Vector3 pb = b->transform().position();
  // With the barrels more than two ranges apart their blasts cannot overlap, so each enemy beside
  // a barrel can only be hurt by that one, and the enemy off the midpoint by neither.
  ASSERT_GT(engine::math::Distance(pa, pb), 2 * GlobalCsv::Get().explosiveBarrel_range);
  Enemy* nearA = Spawn(101, pa + Vector3{2, 0, 0});
  Enemy* nearB = Spawn(101, pb + Vector3{0, 0, 2});
  Enemy* away = Spawn(101, (pa + pb) * 0.5f + Vector3{0, 0, -12});
  // Enough health to outlive every blast, so the loss can be read as a multiple of the barrel
  // damage.
  for (Enemy* e : {nearA, nearB, away}) e->blackBoard->hp = 10000;
  const int damage = static_cast<int>(GlobalCsv::Get().explosiveBarrel_damage);
  int bangs = 0;  // each explosion shakes the camera once
  WeaponFeedback::Of(world).startShakeDunk = [&] { ++bangs; };

  // Two blasts reach both barrels and a bullet hits one of them, all before the frame ends.
  const Vector3 mid = (pa + pb) * 0.5f;
  // Barrel a is set off three times in this frame and b twice, yet two explosions are expected in
  // total. The barrels stay active until the frame ends, so being hidden cannot be what stops the
  // repeats.
  gm->CheckCover(mid, 30);
  gm->CheckCover(mid, 30);
  Bullet(static_cast<E_ProjectileType>(101), 1101)->SendHit(a->gameObject());
  EXPECT_TRUE(a->gameObject().activeSelf());  // until the end of the frame
  StepSeconds(0.2f);

  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_FALSE(b->gameObject().activeSelf());
  EXPECT_EQ(nearA->blackBoard->hp, 10000 - damage);
  EXPECT_EQ(nearB->blackBoard->hp, 10000 - damage);
  EXPECT_EQ(away->blackBoard->hp, 10000);
  EXPECT_EQ(bangs, 2);

  gm->CheckCover(mid, 30);  // gone barrels do not go off again
  StepSeconds(0.2f);
  EXPECT_EQ(nearA->blackBoard->hp, 10000 - damage);

  a->gameObject().SetActive(true);  // shown again, it can
  // The barrel has to accept a hit without a projectile. Only a was shown again, so the enemy at b
  // loses nothing more and the count rises by one, to 3.
  a->OnProjectileHit(nullptr);
  StepSeconds(0.2f);
  EXPECT_EQ(nearA->blackBoard->hp, 10000 - 2 * damage);
  EXPECT_EQ(nearB->blackBoard->hp, 10000 - damage);
  EXPECT_EQ(bangs, 3);
}

// ---------------------------------------------------------------- walls

TEST_F(SceneryTest, AWallThrowsItsPiecesHidesAndStandsWholeWhenShownAgain) {
  engine::GameObject* obj = world.CreateObject("wall");
  // Kept inactive while it is built, so the bricks are already in place when the wall is first
  // shown and it can find all three.
  obj->SetActive(false);
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* brick = world.CreateObject("brick" + std::to_string(i));
    brick->transform().SetParent(&obj->transform(), false);
    brick->transform().SetLocalPosition({-2.0f + 2 * i, 1.5f, 0});
    brick->AddComponent<engine::BoxCollider>();
    // Kinematic, so the bricks hang where they are put until the wall breaks.
    brick->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  }
  obj->transform().SetPosition({0, 0, 60});
  auto* wall = obj->AddComponent<Wall>();
  obj->SetActive(true);
  ASSERT_EQ(wall->rigidbodys.size(), 3u);
  wall->StartBoom();
  for (engine::Rigidbody* piece : wall->rigidbodys) EXPECT_FALSE(piece->isKinematic());
  // The two steps add up to 1.1 delays, so the checks fall on either side of the moment of hiding.
  StepSeconds(Wall::kHideDelay * 0.5f);
  EXPECT_TRUE(obj->activeSelf());
  StepSeconds(Wall::kHideDelay * 0.6f);
  EXPECT_FALSE(obj->activeSelf());
  obj->SetActive(true);
  for (int i = 0; i < 3; ++i) {
    // The bricks must be kinematic again and back at x = -2, 0 and 2 in the wall's own space.
    EXPECT_TRUE(wall->rigidbodys[i]->isKinematic());
    EXPECT_LT(engine::math::Distance(wall->rigidbodys[i]->transform().localPosition(), Vector3{-2.0f + 2 * i, 1.5f, 0}),
              1e-4f);
  }
}

// ---------------------------------------------------------------- shipped segments

TEST_F(SceneryTest, EveryShippedSegmentsScenerySitsWherePlayerFireReachesIt) {
  auto& resources = world.Service<engine::Resources>();
  int segments = 0;
  // The folder is read at run time, so a newly added segment is checked without touching this
  // test.
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(OUTPOST_RESOURCE_DIR) / "Scene")) {
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    engine::GameObject* t = resources.LoadTemplate("Scene/" + name);
    ASSERT_NE(t, nullptr);
    // Placed 200 units down, well away from the segments of the running scene.
    engine::GameObject* segment = engine::Instantiate(*t, Vector3{0, -200, 0}, engine::Quaternion{1, 0, 0, 0});
    ++segments;
    std::vector<Cover*> covers;
    // The flag includes inactive children, so scenery that starts hidden is checked too.
    segment->GetComponentsInChildren(covers, true);
    std::vector<Explorer*> barrels;
    segment->GetComponentsInChildren(barrels, true);
    EXPECT_FALSE(covers.empty());
    EXPECT_FALSE(barrels.empty());
    // A projectile tells the object of the collider it hit: the collider must sit on the
    // scenery's own object, on the layer whose hits are passed on.
    for (Cover* c : covers) {
      EXPECT_EQ(c->gameObject().layer(), ObjectLayer::Interaction);
      EXPECT_FALSE(c->box.empty());
      ASSERT_FALSE(c->rigidbodys.empty());
      // Loose pieces would drop before anything had hit the cover.
      for (engine::Rigidbody* piece : c->rigidbodys) EXPECT_TRUE(piece->isKinematic());
      EXPECT_FALSE(c->meshRender.empty());
    }
    for (Explorer* b : barrels) {
      EXPECT_EQ(b->gameObject().layer(), ObjectLayer::Interaction);
      EXPECT_NE(b->gameObject().GetComponent<engine::Collider>(), nullptr);
    }
    std::vector<Wall*> walls;
    segment->GetComponentsInChildren(walls, true);
    // A segment may have no walls, but a wall without pieces would have nothing to throw.
    for (Wall* w : walls) EXPECT_FALSE(w->rigidbodys.empty());
    engine::Destroy(segment);
  }
  // Without this an empty folder would pass, as the loop would check nothing.
  EXPECT_GT(segments, 0);
}

}  // namespace
}  // namespace enemy_test
