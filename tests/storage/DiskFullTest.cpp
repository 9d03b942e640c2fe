// A save file on a full disk (SQLite's page limit stands in for the disk): a refused write is
// reported as a full disk, read back for the rest of the run, and saved once there is room.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SqliteStore.h"
#include "tests/storage/TempDir.h"

namespace {

using storage_test::TempDir;

class DiskFull : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fresh save made the usual way, then taken over on a connection whose size is capped.
    ASSERT_NE(engine::OpenSqliteStore(dir.str()).store, nullptr);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / "progress.db").c_str(), &db), SQLITE_OK);
    raw = db;
    std::string error;
    store = engine::SqliteStore::Create(engine::SqliteHandle(db), "progress.db", error);
    ASSERT_NE(store, nullptr) << error;
    Exec("PRAGMA max_page_count = " + std::to_string(PageCount()));
  }
  long long PageCount() {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(raw, "PRAGMA page_count", -1, &s, nullptr);
    sqlite3_step(s);
    const long long n = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return n;
  }
  void Exec(const std::string& sql) { ASSERT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK); }
  std::unique_ptr<engine::KeyValueStore> Reopen() {
    store.reset();
    return engine::OpenSqliteStore(dir.str()).store;
  }

  TempDir dir;
  sqlite3* raw = nullptr;
  std::unique_ptr<engine::SqliteStore> store;
  engine::LogCapture log;
  const std::string big = std::string(200000, 'x');  // needs pages the file may not grow
};

TEST_F(DiskFull, ARefusedWriteIsNamedAsAFullDiskAndStillReadsBack) {
  store->SetString("Replay", big);
  store->SetInt("GunId", 101);
  store->SetFloat("Aim", 0.5f);
  EXPECT_TRUE(log.ContainsSubstring("the disk is full")) << "the refusal is reported as what it is";
  EXPECT_TRUE(log.ContainsSubstring("'Replay'"));
  EXPECT_GE(store->unsavedCount(), 1u);
  // The run goes on with what it wrote, whether or not the file has it yet.
  EXPECT_EQ(store->GetString("Replay", ""), big);
  EXPECT_EQ(store->GetInt("GunId", 1), 101);
  EXPECT_FLOAT_EQ(store->GetFloat("Aim", 0), 0.5f);
  EXPECT_TRUE(store->HasKey("Replay"));
  EXPECT_EQ(store->GetInt("Replay", 7), 7) << "a held text is no int";
  store->DeleteKey("Replay");
  EXPECT_FALSE(store->HasKey("Replay"));
  EXPECT_EQ(store->GetString("Replay", "gone"), "gone");
}

TEST_F(DiskFull, HeldWritesAreSavedOnceThereIsRoomAndSurviveAReopen) {
  store->SetString("Replay", big);
  store->SetInt("Level", 4);
  ASSERT_GE(store->unsavedCount(), 1u);
  store->SetInt("Level", 5);                // a later value of a held key replaces it
  Exec("PRAGMA max_page_count = 1000000");  // room again
  store->SetInt("Money", 30);               // the next write takes the held ones along
  EXPECT_EQ(store->unsavedCount(), 0u);
  auto reopened = Reopen();
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetString("Replay", ""), big);
  EXPECT_EQ(reopened->GetInt("Level", 0), 5);
  EXPECT_EQ(reopened->GetInt("Money", 0), 30);
}

TEST_F(DiskFull, WritesStillHeldAtCloseAreNamedInTheLog) {
  store->SetString("Replay", big);
  store.reset();
  EXPECT_TRUE(log.ContainsSubstring("could not be saved"));
  EXPECT_TRUE(log.ContainsSubstring("Replay"));
}

}  // namespace
