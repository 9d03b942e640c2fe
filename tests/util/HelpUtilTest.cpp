/*
 * Checks the helper functions for id rules, random picks, names, directions and scene-graph work,
 * together with the layer constants they use. Many cases are tables of inputs and expected answers
 * run through one loop, with the input printed on failure. Some helpers depend on static state,
 * namely two lookup functions and the quality tier, which tests set and the fixture clears
 * afterwards. Scene tests build small object trees in a world with a fixed seed.
 */
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/DeviceInfo.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "host/QualityManager.h"
#include "util/HelpUtil.h"
#include "util/ObjectLayer.h"

namespace {

class HelpUtilTest : public ::testing::Test {
 protected:
  // The lookups are static and outlive the test, while the lambdas the tests install refer to maps
  // local to the test body. Clearing them here keeps a later test from calling into a map that no
  // longer exists; the quality tier is reset for the same reason of not leaking between tests.
  void TearDown() override {
    HelpUtil::SetMonsterAITypeLookup({});
    HelpUtil::SetGunTypeLookup({});
    QualityManager::Reset();
  }
  // Without a parent the object is made at the top of the scene.
  engine::GameObject* Make(const char* name, engine::GameObject* parent = nullptr) {
    return world.CreateObject(name, parent ? &parent->transform() : nullptr);
  }
  // The fixed seed gives the world the same random source in every run. Seeded is static because
  // it is called while the fixture is still being built.
  engine::World world{Seeded(12345)};
  static engine::WorldConfig Seeded(std::uint64_t seed) {
    engine::WorldConfig config;
    config.seed = seed;
    return config;
  }
};

// --- id rules ---

TEST_F(HelpUtilTest, IdRangesAtTheirEdges) {
  struct Case {
    const char* rule;
    // A plain function pointer, so a rule added to the table must be a function that takes an int
    // and returns a bool.
    bool (*fn)(int);
    int id;
    bool expected;
  };
  // Most rows sit on either side of a limit. 141 and 441 are refused although 142 and 500 are
  // accepted, so they are exceptions inside the range. The fire bullet rows follow the hundreds
  // digit: 305 and 1305 have a 3 there, while 405, 3005 and 30 do not.
  const Case cases[] = {
      {"IsRole", HelpUtil::IsRole, 99, true},
      {"IsRole", HelpUtil::IsRole, 100, false},
      {"IsGun", HelpUtil::IsGun, 100, true},
      {"IsGun", HelpUtil::IsGun, 99, false},
      {"IsBaseGun", HelpUtil::IsBaseGun, 299, true},
      {"IsBaseGun", HelpUtil::IsBaseGun, 300, false},
      {"isBoss", HelpUtil::isBoss, 1001, true},
      {"isBoss", HelpUtil::isBoss, 1101, true},
      {"isBoss", HelpUtil::isBoss, 1201, true},
      {"isBoss", HelpUtil::isBoss, 1002, false},
      {"isBoss", HelpUtil::isBoss, 1301, false},
      {"isChangeEnemy", HelpUtil::isChangeEnemy, 500, true},
      {"isChangeEnemy", HelpUtil::isChangeEnemy, 501, false},
      {"isChangeEnemy", HelpUtil::isChangeEnemy, 141, false},
      {"isChangeEnemy", HelpUtil::isChangeEnemy, 441, false},
      {"isChangeEnemy", HelpUtil::isChangeEnemy, 142, true},
      {"IsFireBulletId", HelpUtil::IsFireBulletId, 305, true},
      {"IsFireBulletId", HelpUtil::IsFireBulletId, 1305, true},
      {"IsFireBulletId", HelpUtil::IsFireBulletId, 300, true},
      {"IsFireBulletId", HelpUtil::IsFireBulletId, 399, true},
      {"IsFireBulletId", HelpUtil::IsFireBulletId, 405, false},
      {"IsFireBulletId", HelpUtil::IsFireBulletId, 3005, false},
      {"IsFireBulletId", HelpUtil::IsFireBulletId, 30, false},
      {"isCanRate", HelpUtil::isCanRate, 3, true},
      {"isCanRate", HelpUtil::isCanRate, 4, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.fn(c.id), c.expected) << c.rule << "(" << c.id << ")";
}

TEST_F(HelpUtilTest, AiFamiliesComeFromTheMonsterTable) {
  std::map<int, int> aiType = {{101, 1}, {102, 2}, {103, 3}, {104, 0}};
  // Checks for the id before indexing, since operator[] on a map would add the missing one.
  // Unknown ids therefore answer 0, the same as the listed 104.
  HelpUtil::SetMonsterAITypeLookup([&](int id) { return aiType.count(id) ? aiType[id] : 0; });
  EXPECT_TRUE(HelpUtil::IsCommonAI(101));
  EXPECT_FALSE(HelpUtil::IsNewAI(101));
  EXPECT_TRUE(HelpUtil::IsNewAI(102));
  EXPECT_TRUE(HelpUtil::IsSquareAI(103));
  // Type 0 belongs to no family, whether the table says so (104) or does not hold the id (999).
  for (int id : {104, 999}) {
    EXPECT_FALSE(HelpUtil::IsCommonAI(id) || HelpUtil::IsNewAI(id) || HelpUtil::IsSquareAI(id)) << id;
  }
}

// --- random index ---

TEST_F(HelpUtilTest, RandomIndexNeverRepeatsThePreviousAndSpreadsEvenly) {
  constexpr int kDraws = 40000;
  std::map<int, int> counts;
  // The arguments are the end of the range, which is excluded, the previous value and the start:
  // this draws from 0 to 4 without 2.
  for (int i = 0; i < kDraws; ++i) counts[HelpUtil::GetRdNum(5, 2, 0)]++;
  EXPECT_EQ(counts.count(2), 0u);
  // Stops here on a wrong number of values, before the loop below, where indexing would add
  // missing ones to the map. The tolerance of 600 in that loop is nearly seven standard
  // deviations, so an even spread passes comfortably.
  ASSERT_EQ(counts.size(), 4u);
  for (int value : {0, 1, 3, 4}) {
    // Expected 10000 each; the standard deviation is about 87.
    EXPECT_NEAR(counts[value], kDraws / 4, 600) << value;
  }
}

TEST_F(HelpUtilTest, RandomIndexEdges) {
  std::map<int, int> counts;
  for (int i = 0; i < 6000; ++i) counts[HelpUtil::GetRdNum(6, 4, 3)]++;  // from 3: only 3 and 5
  EXPECT_EQ(counts.size(), 2u);
  // Of 6000 draws each value expects 3000 with a standard deviation of about 39, so 300 is a wide
  // margin.
  EXPECT_NEAR(counts[3], 3000, 300);
  EXPECT_NEAR(counts[5], 3000, 300);

  counts.clear();
  // The -1 lies outside the range, so it excludes nothing.
  for (int i = 0; i < 6000; ++i) counts[HelpUtil::GetRdNum(3, -1, 0)]++;  // no previous: all of them
  EXPECT_EQ(counts.size(), 3u);

  for (int pre : {0, 1}) {  // two values: always the other one
    // With two values the answer is forced: 1 after 0, and 0 after 1.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(HelpUtil::GetRdNum(2, pre, 0), 1 - pre);
  }
  // A single value is the only answer, even though it repeats: never outside the range.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(HelpUtil::GetRdNum(1, 0, 0), 0);
}

// --- names and directions ---

TEST_F(HelpUtilTest, DigitsOfANameReadAsANumber) {
  // All digits are joined in order, so "Point3_0" reads as 30, and a minus sign is skipped like
  // any other character. No digits at all give 0, and so does a number too large for an int.
  const std::pair<const char*, int> cases[] = {{"Scene12", 12}, {"a1b2", 12}, {"007", 7}, {"Point3_0", 30},
                                               {"Scene", 0},    {"", 0},      {"-4", 4},  {"x99999999999", 0}};
  for (auto [text, expected] : cases) EXPECT_EQ(HelpUtil::GetStrNum(text), expected) << '"' << text << '"';
}

TEST_F(HelpUtilTest, RightMeansClockwiseSeenFromAbove) {
  const engine::Vector3 forward{0, 0, 1}, right{1, 0, 0}, left{-1, 0, 0};
  EXPECT_TRUE(HelpUtil::isRight(forward, right));
  EXPECT_FALSE(HelpUtil::isRight(forward, left));
  // The same direction is not to the right, so a zero angle answers false.
  EXPECT_FALSE(HelpUtil::isRight(forward, forward));
  // From facing right, a quarter turn clockwise leads to facing back.
  EXPECT_TRUE(HelpUtil::isRight(right, -forward));
  EXPECT_TRUE(HelpUtil::isRight({0, 5, 1}, {1, -3, 1}));  // height plays no part
}

TEST_F(HelpUtilTest, AnimationNamesByRoleAndGunType) {
  // Role 8 is the one listed with both types, and the type picks its clip: 05 for 0 and 06 for 1.
  const std::tuple<int, int, const char*> roles[] = {{9, 0, "UIidle03"}, {4, 1, "UIidle04"}, {8, 0, "UIidle05"},
                                                     {8, 1, "UIidle06"}, {1, 0, "UIidle01"}, {3, 1, "UIidle02"}};
  for (auto [role, type, clip] : roles) EXPECT_EQ(HelpUtil::GetRoleAnimName(role, type), clip) << role;

  // Each id ends in its own type, which makes the table below easy to read: gun 107 is of type 7.
  std::map<int, int> gunType = {{101, 1}, {102, 2}, {105, 5}, {106, 6}, {107, 7}, {108, 8}};
  HelpUtil::SetGunTypeLookup([&](int id) { return gunType.count(id) ? gunType[id] : 0; });
  // The two name functions agree for types 1, 2, 5 and 6. They part at 7 and 8, where the second
  // falls back to the "01" clip.
  const std::tuple<int, const char*, const char*> guns[] = {
      {101, "Fire04", "Fire04"}, {102, "Fire01", "Fire01"}, {105, "Fire03", "Fire03"},
      {106, "Fire03", "Fire03"}, {107, "Fire05", "Fire01"}, {108, "Fire06", "Fire01"},
  };
  for (auto [gun, name, nameSp] : guns) {
    EXPECT_EQ(HelpUtil::GetAnimName(gun, "Fire"), name) << gun;
    EXPECT_EQ(HelpUtil::GetAnimNameSp(gun, "Fire"), nameSp) << gun;
  }
}

// --- scene graph ---

TEST_F(HelpUtilTest, HiddenChildSearchIsPreOrderAndStopsAtInactiveObjects) {
  //   root
  //   ├── a (inactive)
  //   │   └── target      <- not reachable
  //   ├── b
  //   │   └── c
  //   │       └── target  <- the first reachable match
  //   └── target          <- later in pre-order
  auto* root = Make("root");
  // Children are searched in the order they are created here, so b and its whole branch must be
  // made before the last "target" for the deep match to come first.
  auto* a = Make("a", root);
  Make("target", a);
  auto* b = Make("b", root);
  auto* c = Make("c", b);
  auto* deep = Make("target", c);
  auto* shallow = Make("target", root);
  a->SetActive(false);

  EXPECT_EQ(HelpUtil::FindHideChildGameObject(root, "target"), deep);
  // The search begins with the object it is given, so the root can match itself.
  EXPECT_EQ(HelpUtil::FindHideChildGameObject(root, "root"), root);
  // An inactive object is not found even by its own name, and neither is anything below it.
  EXPECT_EQ(HelpUtil::FindHideChildGameObject(root, "a"), nullptr);
  EXPECT_EQ(HelpUtil::FindHideChildGameObject(root, "missing"), nullptr);
  EXPECT_EQ(HelpUtil::FindHideChildGameObject(nullptr, "target"), nullptr);

  // With b hidden its branch is skipped, which leaves the target directly under the root.
  b->SetActive(false);
  EXPECT_EQ(HelpUtil::FindHideChildGameObject(root, "target"), shallow);
  root->SetActive(false);
  EXPECT_EQ(HelpUtil::FindHideChildGameObject(root, "target"), nullptr);
}

TEST_F(HelpUtilTest, ParentRootAndChildLayers) {
  auto* holder = Make("holder");
  // The holder is moved and turned, so a gun that merely kept its world placement would not end up
  // with zero local values.
  holder->transform().SetPosition({10, 0, 0});
  holder->transform().SetEulerAngles({0, 90, 0});
  auto* gun = Make("gun");
  gun->transform().SetPosition({1, 2, 3});
  gun->transform().SetEulerAngles({10, 20, 30});
  gun->transform().SetLocalScale({2, 2, 2});

  HelpUtil::SetParentRoot(gun, &holder->transform());
  EXPECT_EQ(gun->transform().parent(), &holder->transform());
  EXPECT_EQ(gun->transform().localPosition(), (engine::Vector3{0, 0, 0}));
  // The quaternion is written with w first, so this is no rotation. The angle between the two is
  // compared to allow for rounding.
  EXPECT_LT(engine::math::Angle(gun->transform().localRotation(), engine::Quaternion{1, 0, 0, 0}), 1e-3f);
  // Position and rotation are reset by the new parent, but the gun keeps its own scale.
  EXPECT_EQ(gun->transform().localScale(), (engine::Vector3{2, 2, 2}));

  auto* part = Make("part", gun);
  auto* tip = Make("tip", part);
  // Gives the holder a known layer, so the check below can show that only its descendants change,
  // down to the grandchild.
  holder->SetLayer(ObjectLayer::Default);
  HelpUtil::SetChildLayer(&holder->transform(), ObjectLayer::UI);
  EXPECT_EQ(holder->layer(), ObjectLayer::Default);
  EXPECT_EQ(gun->layer(), ObjectLayer::UI);
  EXPECT_EQ(part->layer(), ObjectLayer::UI);
  EXPECT_EQ(tip->layer(), ObjectLayer::UI);
}

TEST_F(HelpUtilTest, PlainShaderOnlyOnTheTwoLowestTiers) {
  const std::pair<int, bool> cases[] = {{4000, false}, {2700, false}, {1000, true}, {500, true}};  // memory, plain?
  for (auto [memory, plain] : cases) {
    // Each case has a world of its own, so memory size and shader level from one case do not reach
    // the next.
    engine::World scene;
    engine::DeviceInfo& device = scene.Service<engine::DeviceInfo>();
    device.SetSystemMemorySize(memory);
    device.SetGraphicsShaderLevel(memory == 2700 ? 50 : 45);  // 4000 and 2700 MB: Medium
    // Drops the tier worked out for the case before, so that it is found again from this device.
    QualityManager::Reset();

    //   model
    //   ├── body  (mesh)
    //   └── rig (inactive)
    //       └── skin (skinned mesh)
    // plus a loose mesh outside the model, sharing nothing with it.
    auto* model = scene.CreateObject("model");
    auto* body = scene.CreateObject("body", &model->transform())->AddComponent<engine::MeshRenderer>();
    auto* rig = scene.CreateObject("rig", &model->transform());
    auto* skin = scene.CreateObject("skin", &rig->transform())->AddComponent<engine::SkinnedMeshRenderer>();
    auto* other = scene.CreateObject("other")->AddComponent<engine::MeshRenderer>();
    // The skin sits below an inactive object and must still get the new shader, so the walk over
    // renderers has to include hidden branches.
    rig->SetActive(false);
    // Each renderer gets its own material. With a shared one, changing the body's shader would
    // also show on the loose mesh and the last check would mean nothing.
    for (engine::Renderer* r : std::initializer_list<engine::Renderer*>{body, skin, other})
      r->SetSharedMaterial(std::make_shared<engine::Material>("m", engine::Shaders::kStandard));
    auto* bare = scene.CreateObject("bare", &model->transform())->AddComponent<engine::MeshRenderer>();
    bare->SetSharedMaterials({});  // no material: nothing to change, nothing to fail

    HelpUtil::ChangeShader(model);
    const std::string expected = plain ? engine::Shaders::kMobileDiffuse : engine::Shaders::kStandard;
    // Adds the name of the tier to any failure reported below.
    SCOPED_TRACE(std::string(QualityName(QualityManager::CurrentQuality())));
    EXPECT_EQ(body->sharedMaterial()->shader(), expected);
    EXPECT_EQ(skin->sharedMaterial()->shader(), expected);
    EXPECT_EQ(other->sharedMaterial()->shader(), engine::Shaders::kStandard);
  }
}

TEST_F(HelpUtilTest, TestPlatformIsTheDesktopEditor) {
  engine::DeviceInfo& device = world.Service<engine::DeviceInfo>();
  EXPECT_FALSE(HelpUtil::IsTestPlatform());
  device.SetPlatform(engine::RuntimePlatform::DesktopEditor);
  EXPECT_TRUE(HelpUtil::IsTestPlatform());
  device.SetPlatform(engine::RuntimePlatform::Android);
  // Switched away again after the editor, which shows that the platform is read on each call and
  // not remembered.
  EXPECT_FALSE(HelpUtil::IsTestPlatform());
}

// Layers and masks are matched by index, so both lists must keep the same order and length.
TEST(ObjectLayerTest, LayersAreDistinctAndMasksMatchThem) {
  const int layers[] = {ObjectLayer::Default,         ObjectLayer::IgnoreRayCast, ObjectLayer::Enemy,
                        ObjectLayer::Obstacle,        ObjectLayer::Player,        ObjectLayer::Interaction,
                        ObjectLayer::InteractionChild};
  const int masks[] = {ObjectLayerMask::Default,         ObjectLayerMask::IgnoreRayCast, ObjectLayerMask::Enemy,
                       ObjectLayerMask::Obstacle,        ObjectLayerMask::Player,        ObjectLayerMask::Interaction,
                       ObjectLayerMask::InteractionChild};
  // Collects the bits seen so far; a mask that overlaps them means two layers share a number.
  int all = 0;
  for (size_t i = 0; i < std::size(layers); ++i) {
    EXPECT_GE(layers[i], 0) << i;
    EXPECT_NE(layers[i], ObjectLayer::UI) << i;
    EXPECT_EQ(masks[i], 1 << layers[i]) << i;
    EXPECT_EQ(all & masks[i], 0) << "layer " << layers[i] << " used twice";
    all |= masks[i];
  }
  // These two are pinned to their numbers. UI is not in the lists above, where it serves only as
  // the number the others must avoid.
  EXPECT_EQ(ObjectLayer::IgnoreRayCast, 2);
  EXPECT_EQ(ObjectLayer::UI, 5);
}

}  // namespace
