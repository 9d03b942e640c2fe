// First-run seeding: the role and the gun of shop slot (1, 1) are owned and equipped, the run
// is marked, the device event goes out, and nothing else is written.

#include <gtest/gtest.h>

#include "tests/tables/TableTestSupport.h"

namespace {

using _Scripts::CsvDataUtil::CsvUtils;
using _Scripts::CsvDataUtil::LoadGameTables;
using _Scripts::CsvDataUtil::SeedFirstRunIfNeeded;
using tables_test::Event;

class FirstRunTest : public tables_test::ProgressFixture {
 protected:
  void Load(const _Scripts::CsvData::TableReader& reader) {
    const auto result = LoadGameTables(reader, 0);
    ASSERT_TRUE(result.ok()) << result.error;
  }
};

TEST_F(FirstRunTest, SeedsTheStartingRoleAndGunOfTheShippedTables) {
  Load(_Scripts::CsvData::DirectoryTableReader(OUTPOST_RESOURCE_DIR));
  ASSERT_TRUE(LocalDataManager::IsFirstLogin());
  EXPECT_TRUE(SeedFirstRunIfNeeded("High"));

  EXPECT_TRUE(LocalDataManager::IsHaveRole(1));
  EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::RoleId, 0), 1);
  EXPECT_TRUE(LocalDataManager::IsHaveGun(101));
  EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::GunId, 0), 101);
  EXPECT_FALSE(LocalDataManager::IsFirstLogin());
  // Role 1 sends no unlock event; the gun's event comes first, the device event last.
  EXPECT_EQ(events_, (std::vector<Event>{{"Gun", "Gun101", "Unlock"}, {"Device", "device", "High"}}));
  for (const char* untouched : {"Money", "Level", "CardNum", "CardShow", "SupplyGun", "Sound", "Vibrating"})
    EXPECT_FALSE(store().HasKey(untouched)) << untouched;
  EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::Level, 1), 1);

  events_.clear();
  EXPECT_FALSE(SeedFirstRunIfNeeded("High"));  // a second start changes nothing
  EXPECT_TRUE(events_.empty());
}

TEST_F(FirstRunTest, TakesTheShopSlotNotTheFirstRow) {
  // In the fixture role 2 comes first in the file and jeep gun 901 shares slot (1, 1) after 101.
  Load(tables_test::FixtureReader("valid"));
  CsvUtils::InitFirst();
  EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::RoleId, 0), 1);
  EXPECT_FALSE(LocalDataManager::IsHaveRole(2));
  EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::GunId, 0), 101);
  EXPECT_FALSE(LocalDataManager::IsHaveGun(901));
  EXPECT_TRUE(LocalDataManager::IsFirstLogin());  // InitFirst alone does not mark the run
}

}  // namespace
