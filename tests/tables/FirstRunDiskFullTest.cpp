// First-run seeding on a save file the disk can no longer grow: the full disk is reported as
// such, and the seeded role and gun read back for the run, so the level set-up does not fail
// later with a misleading "no Gun row 1".

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/SqliteStore.h"
#include "tests/storage/TempDir.h"
#include "tests/tables/TableTestSupport.h"

namespace {

TEST(FirstRunDiskFull, TheSeededRoleAndGunReadBackAndTheFullDiskIsNamed) {
  storage_test::TempDir dir;
  ASSERT_NE(engine::OpenSqliteStore(dir.str()).store, nullptr);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path() / "progress.db").c_str(), &db), SQLITE_OK);
  std::string error;
  auto store = engine::SqliteStore::Create(engine::SqliteHandle(db), "progress.db", error);
  ASSERT_NE(store, nullptr) << error;
  // The file may not grow: fill what room it has until a write is refused.
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA max_page_count = 3", nullptr, nullptr, nullptr), SQLITE_OK);
  engine::LogCapture log;
  for (int i = 0; i < 10000 && store->unsavedCount() == 0; ++i) store->SetString("Note" + std::to_string(i), "....");
  ASSERT_GT(store->unsavedCount(), 0u);
  LocalDataManager::SetStore(store.get());

  const auto result =
      _Scripts::CsvDataUtil::LoadGameTables(_Scripts::CsvData::DirectoryTableReader(OUTPOST_RESOURCE_DIR), 0);
  ASSERT_TRUE(result.ok()) << result.error;
  const size_t heldBefore = store->unsavedCount();
  EXPECT_TRUE(_Scripts::CsvDataUtil::SeedFirstRunIfNeeded("High"));
  EXPECT_GT(store->unsavedCount(), heldBefore) << "the seeding's writes were refused too";
  EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::GunId, 1), 101);
  EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::RoleId, 0), 1);
  EXPECT_TRUE(LocalDataManager::IsHaveGun(101));
  EXPECT_FALSE(LocalDataManager::IsFirstLogin());
  EXPECT_TRUE(log.ContainsSubstring("the disk is full"));
  EXPECT_FALSE(log.ContainsSubstring("data error"));
  LocalDataManager::SetStore(nullptr);
}

}  // namespace
