// Queries over the loaded tables: the level cycle, health ratio, level-scaled enemy rows,
// unlock rules and shop grid, on the tiny valid fixture.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/tables/TableTestSupport.h"

namespace {

using _Scripts::CsvDataUtil::CsvUtils;
using _Scripts::CsvDataUtil::GlobalCsv;

// SetLevel writes the saved Level, which GetHpRatio and isGunPass read for themselves; the other
// level queries here take the level as an argument.
class CsvUtilsTest : public tables_test::ValidTables {
 protected:
  void SetLevel(int level) { LocalDataManager::SetLocalData(LocalDataType::Level, level); }
};

TEST_F(CsvUtilsTest, LevelCycleAndRow91) {
  // The cycle is 90 levels long and counts from 1, as (level - 1) % 90 + 1 gives: 181 becomes 180
  // % 90 + 1 = 1. Level 0 stays 0 because the C++ remainder of -1 is -1.
  for (auto [level, now] : {std::pair{1, 1}, {90, 90}, {91, 1}, {92, 2}, {180, 90}, {181, 1}, {0, 0}})
    EXPECT_EQ(CsvUtils::GetNowLevel(level), now) << level;
  // Row 91 stands in for row 1 once the first cycle is over: 91, 181 and 271 all land on it, while
  // level 1 itself reads row 1. The other places reuse their first-cycle row, so 92 reads row 2.
  for (auto [level, row] : {std::pair{1, 1}, {2, 2}, {90, 90}, {91, 91}, {92, 2}, {180, 90}, {181, 91}, {271, 91}}) {
    const auto* data = CsvUtils::GetGameLevel(level);
    ASSERT_NE(data, nullptr) << level;
    EXPECT_EQ(data->id, row) << level;
  }
  EXPECT_EQ(CsvUtils::GetGameLevel(3), nullptr);  // the fixture has no row 3
}

TEST_F(CsvUtilsTest, HealthRatioRisesPerCycleUpToTheCap) {
  // Fixture: monster_HP_times 3, monster_HP_rate 0.25.
  EXPECT_FLOAT_EQ(CsvUtils::GetHpRatio(), 1.0f);  // nothing saved reads level 1
  // Each finished cycle adds monster_HP_rate, counted up to monster_HP_times. Level 181 has two
  // cycles behind it, 1 + 2 * 0.25 = 1.5; level 361 has four, capped at three, so 1.75. Negative
  // levels keep the base ratio.
  for (auto [level, ratio] : {std::pair{1, 1.0f},
                              {90, 1.0f},
                              {91, 1.25f},
                              {180, 1.25f},
                              {181, 1.5f},
                              {271, 1.75f},
                              {361, 1.75f},
                              {100000, 1.75f},
                              {-500, 1.0f}}) {
    SetLevel(level);
    EXPECT_FLOAT_EQ(CsvUtils::GetHpRatio(), ratio) << level;
  }
}

TEST_F(CsvUtilsTest, LevelScaledMonsterRows) {
  struct Case {
    int id, level, expected;
  };
  // The id only selects a family of the same type and kind; the level then picks the row, so 103
  // at level 5 goes back to 101. The level is wrapped into the cycle first: 91 counts as 1 and
  // gives 101, 180 counts as 90 and gives 103.
  for (const Case& c : {Case{101, 1, 101}, Case{101, 30, 101}, Case{101, 31, 102}, Case{101, 60, 102},
                        Case{101, 61, 103}, Case{103, 5, 101}, Case{101, 91, 101}, Case{101, 180, 103},
                        Case{101, 0, 101},   // before the first win the saved level reads 0
                        Case{201, 45, 201},  // same kind, other type: never swapped for the soldier rows
                        Case{111, 20, 111},  // no row serves level 20: the id stays
                        Case{999, 5, 999}})  // absent monster: the id stays
    EXPECT_EQ(CsvUtils::GetMonsterIdByLevel(c.id, c.level), c.expected) << c.id << " at " << c.level;
  // AI rows follow the same rule: row 2 at level 1 resolves down to row 1, row 1 at level 40 up to
  // row 2, and the absent id 77 comes back unchanged.
  for (const Case& c :
       {Case{1, 10, 1}, Case{1, 40, 2}, Case{3, 70, 3}, Case{2, 1, 1}, Case{4, 80, 4}, Case{77, 10, 77}})
    EXPECT_EQ(CsvUtils::GetMonsterAIByLevel(c.id, c.level), c.expected) << c.id << " at " << c.level;
}

TEST_F(CsvUtilsTest, LevelVariantsShareTheBaseRowsPool) {
  // Each variant maps to the first row of its family, and an id with no row (777) maps to itself.
  // The repeated 103 must give the same answer as the first call.
  EXPECT_EQ(CsvUtils::GetMonsterInitId(103), 101);
  EXPECT_EQ(CsvUtils::GetMonsterInitId(102), 101);
  EXPECT_EQ(CsvUtils::GetMonsterInitId(101), 101);
  EXPECT_EQ(CsvUtils::GetMonsterInitId(201), 201);
  EXPECT_EQ(CsvUtils::GetMonsterInitId(777), 777);
  EXPECT_EQ(CsvUtils::GetMonsterInitId(103), 101);  // served from the cache
}

TEST_F(CsvUtilsTest, ProgressMilestones) {
  // UnlockLevel rows: 5 -> 201, 12 -> 301, 47 -> 401.
  for (auto [num, length] : {std::pair{1, 5}, {5, 5}, {6, 7}, {12, 7}, {13, 35}, {47, 35}, {48, 10}, {200, 10}})
    EXPECT_EQ(CsvUtils::GetProgress(num), length) << num;
  // A milestone level still belongs to the stretch it ends, so 12 gives 12 and 13 gives 47. After
  // 47 come 57, 67 and so on, up to 107 for level 101.
  for (auto [num, last] : {std::pair{3, 5}, {12, 12}, {13, 47}, {47, 47}, {48, 57}, {57, 57}, {58, 67}, {101, 107}})
    EXPECT_EQ(CsvUtils::GetProgressMax(num), last) << num;
  // Past the last UnlockLevel row the bar goes on but no gun is left to name, hence -1.
  for (auto [num, gun] : {std::pair{1, 201}, {5, 201}, {6, 301}, {47, 401}, {48, -1}})
    EXPECT_EQ(CsvUtils::GetIndexByLevel(num), gun) << num;
}

TEST_F(CsvUtilsTest, VideoRewards) {
  // UnlockVideo rows: 8 -> 0 (no item), 15 -> role 3, 20 -> gun 401.
  for (auto [level, has] :
       {std::pair{20, true}, {30, true}, {90, true}, {8, true}, {10, false}, {25, false}, {21, false}})
    EXPECT_EQ(CsvUtils::IsHaveVideo(level), has) << level;
  EXPECT_EQ(CsvUtils::GetIndexByVideo(15), 3);
  EXPECT_EQ(CsvUtils::GetIndexByVideo(8), 0);
  EXPECT_EQ(CsvUtils::GetIndexByVideo(30), -1);
  // These go the other way, from an item to the level or chest counter that grants it.
  EXPECT_EQ(CsvUtils::IsVideoReward(401), 20);
  EXPECT_EQ(CsvUtils::IsVideoReward(0), -1);  // a zero reward is no gift
  EXPECT_EQ(CsvUtils::IsChestReward(401), 3);
  EXPECT_EQ(CsvUtils::IsLevelReward(401), 47);
  EXPECT_EQ(CsvUtils::GetIndexByChest(2), 3);
  EXPECT_EQ(CsvUtils::GetIndexByChest(9), -1);
}

TEST_F(CsvUtilsTest, GunPassPrefersTheVideoLevelOverTheChestCounter) {
  struct Case {
    int level, cardShow, gun;
    bool pass;
  };
  // 401: video level 20, chest 3, level reward 47. 301: chest 1, level 12, no video. 201: level 5 only.
  for (const Case& c : {Case{10, 9, 401, false},  // chest passed, but a video reward ignores the chest
                        Case{20, 0, 401, false}, Case{21, 0, 401, true}, Case{0, 2, 301, true}, Case{0, 1, 301, false},
                        Case{12, 0, 301, false}, Case{13, 0, 301, true}, Case{5, 9, 201, false}, Case{6, 0, 201, true},
                        Case{99, 99, 101, false}}) {
    SetLevel(c.level);
    LocalDataManager::SetLocalData(LocalDataType::CardShow, c.cardShow);
    EXPECT_EQ(CsvUtils::isGunPass(c.gun), c.pass) << c.gun << " level " << c.level << " cards " << c.cardShow;
  }
}

TEST_F(CsvUtilsTest, GunPassBeforeTheFirstWinReadsLevelZero) {
  EXPECT_FALSE(CsvUtils::isGunPass(201));  // level reward 5; absent Level reads 0 here, not 1
}

TEST_F(CsvUtilsTest, BulletsPerUpgradeLevel) {
  // Gun 301: 10 bullets, gains 5, 7, 9.
  for (auto [level, bullets] : {std::pair{0, 10}, {1, 15}, {2, 22}, {3, 31}, {10, 31}, {-1, 10}})
    EXPECT_EQ(CsvUtils::GetBulletNum(301, level), bullets) << level;
  EXPECT_EQ(CsvUtils::GetBulletNum(101, 4), 30);  // "none": no gains
  EXPECT_EQ(CsvUtils::GetBulletNum(999, 1), 0);
}

TEST_F(CsvUtilsTest, ShopGridAndCatalogueLists) {
  EXPECT_EQ(CsvUtils::GetPlayerId(1, 1), 1);
  EXPECT_EQ(CsvUtils::GetPlayerId(1, 2), 2);
  EXPECT_EQ(CsvUtils::GetPlayerId(2, 1), 3);
  EXPECT_EQ(CsvUtils::GetGunId(1, 1), 101);  // the jeep gun on the same slot is not in the shop
  EXPECT_EQ(CsvUtils::GetGunId(2, 2), 401);
  // The lists keep file order, not id order, and the gun list includes jeep gun 901, which the
  // slot lookup above passes over.
  EXPECT_EQ(CsvUtils::GetRoleIndex(), std::vector<int>({2, 1, 3}));
  EXPECT_EQ(CsvUtils::GetGunIndex(), std::vector<int>({101, 901, 201, 301, 401}));
  EXPECT_EQ(CsvUtils::GetMonsterKey(), std::vector<int>({101, 102, 103, 201, 111, 141, 501}));
  EXPECT_EQ(CsvUtils::GetSupplyIndex(), std::vector<int>({1, 2, 3}));
  ASSERT_NE(CsvUtils::GetScene(102), nullptr);
  EXPECT_EQ(CsvUtils::GetScene(102)->pointPrefabName, "point102");
  EXPECT_EQ(CsvUtils::GetWave(21)->remainingEnemy, 1);
  EXPECT_EQ(CsvUtils::GetMonster(404), nullptr);
}

TEST_F(CsvUtilsTest, AnAbsentShopSlotIsADataError) {
  engine::LogCapture log;
  EXPECT_EQ(CsvUtils::GetPlayerId(3, 1), -1);
  EXPECT_EQ(CsvUtils::GetGunId(1, 9), -1);
  // One entry for each failed lookup: a missing slot must return -1 and also be logged.
  EXPECT_EQ(log.Count("data error"), 2);
}

TEST_F(CsvUtilsTest, KeyLevels) {
  // Fixture key_level: 3, 6.
  for (auto [level, key] : {std::pair{3, true},
                            {6, true},
                            {4, false},
                            {41, false},
                            {42, true},
                            {43, false},
                            {45, true},
                            {50, true},
                            {52, true},
                            {57, false},
                            {91, false},
                            {92, true}})
    EXPECT_EQ(GlobalCsv::IsKeyLevel(level), key) << level;
  EXPECT_EQ(GlobalCsv::Get().key_level, std::vector<int>({3, 6}));
  EXPECT_EQ(GlobalCsv::Get().monster_HP_times, 3);
}

}  // namespace
