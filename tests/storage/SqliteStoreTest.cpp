// The SQLite save file: it keeps values across a reopen and a crash, and never loses or
// silently wipes a damaged file, and refuses a directory it cannot use.

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/storage/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::OpenSqliteStore;
using storage_test::ReadFile;
using storage_test::TempDir;
using storage_test::WriteFile;
using namespace std::string_literals;

// Both texts must occur in the same Error line; two separate lines that name one each do not
// count. A caller with only one text to look for passes it twice.
bool LoggedErrorNaming(const LogCapture& capture, const std::string& a, const std::string& b) {
  for (const auto& line : capture.lines()) {
    if (line.level == LogLevel::Error && line.text.find(a) != std::string::npos &&
        line.text.find(b) != std::string::npos) {
      return true;
    }
  }
  return false;
}

// Moved-aside databases in `dir` (their logs and indexes not counted).
std::vector<std::string> DamagedNames(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    const bool companion = name.ends_with("-wal") || name.ends_with("-shm");
    if (name.find(".damaged-") != std::string::npos && !companion) names.push_back(name);
  }
  return names;
}

// Runs statements on a database file with a plain connection, outside the store.
void RawExec(const fs::path& file, const std::string& sql) {
  // The ASSERT here ends only this helper, not the test that called it, so a caller that depends
  // on the result has to check for a fatal failure itself.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
      << (message != nullptr ? message : "");
  // The message is allocated by SQLite and has to be released by it; after a success the pointer
  // is null, which sqlite3_free accepts.
  sqlite3_free(message);
  sqlite3_close(db);
}

class SqliteStoreTest : public ::testing::Test {
 protected:
  // The name the store gives its file inside the directory; the tests use it to look at or damage
  // the file directly.
  fs::path File() const { return dir_.path() / "progress.db"; }

  TempDir dir_;
};

TEST_F(SqliteStoreTest, ValuesSurviveClosingAndReopening) {
  {
    // The inner block closes the store at its end, so the header check and the second open work on
    // a file nobody holds.
    auto opened = OpenSqliteStore(dir_.str());
    ASSERT_NE(opened.store, nullptr);
    EXPECT_EQ(opened.error, "");
    EXPECT_FALSE(opened.movedAsidePath.has_value());
    opened.store->SetInt("Money", 1500);
    opened.store->SetFloat("Volume", 0.25f);
    opened.store->SetString("Cards", "3|10|7");
    opened.store->SetInt("Gone", 1);
    opened.store->DeleteKey("Gone");
    // An int replaced by a text: after reopening, the int must read as absent and the text as
    // present, so no older row may come back.
    opened.store->SetInt("Replaced", 9);
    opened.store->SetString("Replaced", "nine");
  }
  // The file is in write-ahead-log mode (header bytes 18 and 19 are 2).
  const std::string header = ReadFile(File()).substr(0, 20);
  EXPECT_EQ(header[18], 2);
  EXPECT_EQ(header[19], 2);

  auto reopened = OpenSqliteStore(dir_.str());
  ASSERT_NE(reopened.store, nullptr);
  EXPECT_EQ(reopened.error, "");
  EXPECT_FALSE(reopened.movedAsidePath.has_value());
  EXPECT_EQ(reopened.store->GetInt("Money", 0), 1500);
  EXPECT_EQ(reopened.store->GetFloat("Volume", 0.0f), 0.25f);
  EXPECT_EQ(reopened.store->GetString("Cards", ""), "3|10|7");
  EXPECT_FALSE(reopened.store->HasKey("Gone"));
  EXPECT_EQ(reopened.store->GetInt("Replaced", -1), -1);
  EXPECT_EQ(reopened.store->GetString("Replaced", ""), "nine");
  EXPECT_TRUE(DamagedNames(dir_.path()).empty());
}

TEST_F(SqliteStoreTest, DeleteAllSurvivesReopening) {
  {
    auto opened = OpenSqliteStore(dir_.str());
    ASSERT_NE(opened.store, nullptr);
    opened.store->SetInt("Money", 1);
    // Nothing is written after this, so the reopened store shows whether the wipe itself reached
    // the file.
    opened.store->DeleteAll();
  }
  auto reopened = OpenSqliteStore(dir_.str());
  ASSERT_NE(reopened.store, nullptr);
  EXPECT_FALSE(reopened.store->HasKey("Money"));
}

// A child process writes and is killed without closing anything: each Set had committed on
// its own, so the parent finds every value.
TEST_F(SqliteStoreTest, WritesSurviveTheProcessBeingKilled) {
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    auto opened = OpenSqliteStore(dir_.str());
    // _exit skips destructors and exit handlers, so the child does not clean up the directory or
    // finish the test run in place of its parent. Code 2 means the store did not open, and 3 below
    // means the kill did not take effect.
    if (opened.store == nullptr) _exit(2);
    opened.store->SetInt("Money", 1234);
    opened.store->SetFloat("Volume", 0.75f);
    opened.store->SetString("Cards", "1|2");
    opened.store->SetInt("Money", 1235);  // the last write before the kill
    // SIGKILL cannot be caught, so the store's destructor never runs and no orderly close can hide
    // a write that had not been committed.
    raise(SIGKILL);
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // If the child exited by itself, its code says how far it got, so it is printed here.
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
  // The values were still only in the log, never checkpointed into the file.
  ASSERT_TRUE(fs::exists(dir_.path() / "progress.db-wal"));
  EXPECT_GT(fs::file_size(dir_.path() / "progress.db-wal"), 0u);

  auto reopened = OpenSqliteStore(dir_.str());
  ASSERT_NE(reopened.store, nullptr);
  EXPECT_EQ(reopened.error, "");
  // 1235 and not 1234: the last write before the kill must be there, not just an earlier one.
  EXPECT_EQ(reopened.store->GetInt("Money", 0), 1235);
  EXPECT_EQ(reopened.store->GetFloat("Volume", 0.0f), 0.75f);
  EXPECT_EQ(reopened.store->GetString("Cards", ""), "1|2");
}

TEST_F(SqliteStoreTest, AnEmptyFileIsANewSaveNotADamagedOne) {
  // SQLite itself accepts a file of zero bytes as an empty database, so there is nothing here
  // worth moving aside.
  WriteFile(File(), "");  // what a crash right after creating the file leaves
  auto opened = OpenSqliteStore(dir_.str());
  ASSERT_NE(opened.store, nullptr);
  EXPECT_EQ(opened.error, "");
  EXPECT_FALSE(opened.movedAsidePath.has_value());
  opened.store->SetInt("Money", 5);
  EXPECT_EQ(opened.store->GetInt("Money", 0), 5);
}

TEST_F(SqliteStoreTest, CreatesMissingDirectories) {
  // Three levels are missing, so creating only the last one would not be enough.
  const fs::path nested = dir_.path() / "a" / "b" / "outpost";
  auto opened = OpenSqliteStore(nested.string());
  ASSERT_NE(opened.store, nullptr);
  EXPECT_EQ(opened.error, "");
  opened.store->SetInt("Level", 2);
  EXPECT_TRUE(fs::is_regular_file(nested / "progress.db"));
}

// Keys are bound, not spliced into SQL: the file holds exactly the keys written, byte for
// byte, one row each, and its table is intact.
TEST_F(SqliteStoreTest, KeysAreStoredInTheFileExactlyAsGiven) {
  const std::set<std::string> keys = {"'; DROP TABLE entries; --", "a'b\"c", "%", "", "x\0y"s, "GunFlag101"};
  {
    auto opened = OpenSqliteStore(dir_.str());
    ASSERT_NE(opened.store, nullptr);
    // Each value equals its key, so the raw read below can check every row without a lookup table.
    for (const auto& key : keys) opened.store->SetString(key, key);
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* select = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, value FROM entries", -1, &select, nullptr), SQLITE_OK);
  // A multiset keeps duplicates, so a key stored in two rows fails the comparison at the end,
  // where a set would hide it.
  std::multiset<std::string> stored;
  while (sqlite3_step(select) == SQLITE_ROW) {
    // The length comes from SQLite and not from a terminator, so a key with a NUL inside is read
    // whole.
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)), sqlite3_column_bytes(select, 0));
    std::string value(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)), sqlite3_column_bytes(select, 1));
    EXPECT_EQ(key, value);
    stored.insert(key);
  }
  sqlite3_finalize(select);
  sqlite3_close(db);
  EXPECT_EQ(stored, std::multiset<std::string>(keys.begin(), keys.end()));
}

// --- Damaged files -------------------------------------------------------------------------

struct DamagedCase {
  // Used as the test's name suffix.
  const char* name;
  // Leaves a damaged progress.db in `dir` (any scratch files must go elsewhere in `dir`).
  std::function<void(const fs::path& dir)> make;
};

// Writes 200 lines of 43 bytes, 8600 in all, so the file is long enough to hold a database header
// but does not have one.
void MakeGarbage(const fs::path& dir) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "Money=1500 Level=12 this is not a database\n";
  WriteFile(dir / "progress.db", text);
}

// A sound SQLite database with some other program's table: it opens without error, so only a look
// at its contents shows that it is not a save.
void MakeForeignDatabase(const fs::path& dir) {
  RawExec(dir / "progress.db", "CREATE TABLE prefs(k TEXT, v); INSERT INTO prefs VALUES ('Money', 1500);");
}

void MakeNewerVersion(const fs::path& dir) {
  {
    // The store must be closed before the version is changed from outside, hence the inner block.
    auto opened = OpenSqliteStore(dir.string());
    ASSERT_NE(opened.store, nullptr);
    opened.store->SetInt("Money", 1500);
  }
  // The entries stay intact; only the version number is one the store does not accept, and even so
  // the file must be kept.
  RawExec(dir / "progress.db", "PRAGMA user_version = 2;");
}

// A real save with one of its table pages overwritten: SQLite opens it, the check fails.
void MakeBrokenPage(const fs::path& dir) {
  {
    auto opened = OpenSqliteStore(dir.string());
    ASSERT_NE(opened.store, nullptr);
    // 300 values of 200 bytes are 60000 bytes, more than fourteen pages of 4096, so the page
    // overwritten below is certain to be in use.
    for (int i = 0; i < 300; ++i) {
      opened.store->SetString("Key" + std::to_string(i), std::string(200, 'v'));
    }
  }
  // Read after the block has closed the store: closing brings the log's contents into the main
  // file, which could otherwise still be nearly empty.
  std::string bytes = ReadFile(dir / "progress.db");
  ASSERT_GT(bytes.size(), 3u * 4096u);
  // Bytes 4096 to 8191 are the second page. The first is spared because it holds the file header
  // and the schema, without which SQLite would refuse the file outright.
  for (size_t i = 4096; i < 2 * 4096; ++i) bytes[i] = '\x5a';
  WriteFile(dir / "progress.db", bytes);
}

class DamagedFileTest : public ::testing::TestWithParam<DamagedCase> {
 protected:
  fs::path File() const { return dir_.path() / "progress.db"; }

  TempDir dir_;
};

TEST_P(DamagedFileTest, IsMovedAsideKeptWholeAndReplacedByAFreshStore) {
  GetParam().make(dir_.path());
  // An ASSERT that fails inside make only returns from make, so without this line the test would
  // go on with a file that was never prepared.
  ASSERT_FALSE(HasFatalFailure());
  // Read before opening, because by the time OpenSqliteStore returns, a fresh file has this name.
  const std::string original = ReadFile(File());

  LogCapture capture;
  auto opened = OpenSqliteStore(dir_.str());

  ASSERT_NE(opened.store, nullptr);
  ASSERT_TRUE(opened.movedAsidePath.has_value());
  const std::string aside = *opened.movedAsidePath;
  EXPECT_EQ(fs::path(aside).parent_path(), dir_.path());
  // rfind with position 0 can match only at the start, so this is a test for the prefix; the rest
  // of the name depends on the time.
  EXPECT_EQ(fs::path(aside).filename().string().rfind("progress.db.damaged-", 0), 0u) << aside;
  // The message has to give both paths, the original and the new one, so that the old save can be
  // found again.
  EXPECT_NE(opened.error.find(File().string()), std::string::npos) << opened.error;
  EXPECT_NE(opened.error.find(aside), std::string::npos) << opened.error;
  EXPECT_TRUE(LoggedErrorNaming(capture, File().string(), aside));
  // The player's progress is still there, untouched (not compared with EXPECT_EQ: a
  // mismatch would print the whole file).
  EXPECT_TRUE(ReadFile(aside) == original);

  // Two of the damaged kinds hold a Money of 1500, so this also shows that nothing was carried
  // over into the fresh store.
  EXPECT_FALSE(opened.store->HasKey("Money"));
  opened.store->SetInt("Money", 10);
  // Closes the fresh store first, so that the next open reads what reached the disk.
  opened.store.reset();
  auto reopened = OpenSqliteStore(dir_.str());  // the fresh file is healthy
  ASSERT_NE(reopened.store, nullptr);
  EXPECT_EQ(reopened.error, "");
  EXPECT_EQ(reopened.store->GetInt("Money", 0), 10);
  // Still one: the second open must not have moved the healthy file aside as well.
  EXPECT_EQ(DamagedNames(dir_.path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedFileTest,
                         ::testing::Values(DamagedCase{"Garbage", MakeGarbage},
                                           DamagedCase{"ForeignDatabase", MakeForeignDatabase},
                                           DamagedCase{"NewerVersion", MakeNewerVersion},
                                           DamagedCase{"BrokenPage", MakeBrokenPage}),
                         [](const auto& info) { return std::string(info.param.name); });

// The log or journal beside a damaged file belongs to it: left behind, it would be replayed
// into the fresh file. Everything moves, to names that keep the set together.
class DamagedCompanionsTest : public ::testing::TestWithParam<std::vector<std::string>> {
 protected:
  fs::path File() const { return dir_.path() / "progress.db"; }

  TempDir dir_;
};

TEST_P(DamagedCompanionsTest, MoveAsideWithTheFile) {
  WriteFile(File(), "not a database at all, not even close to one......................");
  // Each companion gets contents that name it, for example "-wal bytes", so a mix-up between them
  // would be noticed.
  for (const std::string& suffix : GetParam()) WriteFile(File().string() + suffix, suffix + " bytes");

  auto opened = OpenSqliteStore(dir_.str());
  ASSERT_NE(opened.store, nullptr);
  ASSERT_TRUE(opened.movedAsidePath.has_value());
  for (const std::string& suffix : GetParam()) {
    // SQLite finds a log by adding -wal to the database's name, so the suffix must come after the
    // complete new name for the moved set to belong together.
    EXPECT_EQ(ReadFile(*opened.movedAsidePath + suffix), suffix + " bytes") << suffix;
    const fs::path left = File().string() + suffix;
    // The fresh store may have a log and index of its own under these names while it is open, so a
    // file being there is no failure; only the old contents are.
    EXPECT_TRUE(!fs::exists(left) || ReadFile(left) != suffix + " bytes") << suffix << " stayed behind";
  }
  opened.store->SetInt("Money", 3);
  EXPECT_EQ(opened.store->GetInt("Money", 0), 3);
}

INSTANTIATE_TEST_SUITE_P(Sets, DamagedCompanionsTest,
                         ::testing::Values(std::vector<std::string>{"-wal", "-shm"},
                                           std::vector<std::string>{"-journal"},
                                           std::vector<std::string>{"-wal", "-shm", "-journal"}),
                         [](const auto& info) {
                           std::string name;
                           // Drops the dash, which GoogleTest does not allow in a test name: -wal
                           // and -shm become walshm.
                           for (const std::string& suffix : info.param) name += suffix.substr(1);
                           return name;
                         });

// Builds a time point from local calendar values, since the expected file name below is written in
// local time. The tm fields count years from 1900 and months from 0, so 2026 and 12 become 126 and
// 11.
std::chrono::system_clock::time_point LocalTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // -1 lets mktime find out whether daylight saving applies; a fixed 0 would shift the result by
  // an hour on summer dates.
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

TEST_F(SqliteStoreTest, AsideNameCarriesTheTimeAndACounterWhenTaken) {
  // The same moment is passed in each round, so the names collide on purpose and the counter has
  // to come into play.
  const auto now = LocalTime(2026, 12, 23, 2, 15, 0);
  const std::string base = File().string() + ".damaged-20261223-021500";
  std::vector<std::string> asides;
  for (int round = 0; round < 3; ++round) {
    // Overwrites the fresh database left by the round before, whose store closed at the end of
    // that pass, so there is a damaged file to move again.
    WriteFile(File(), "garbage round " + std::to_string(round) + std::string(100, '#'));
    auto opened = OpenSqliteStore(dir_.str(), now);
    ASSERT_NE(opened.store, nullptr);
    ASSERT_TRUE(opened.movedAsidePath.has_value());
    asides.push_back(*opened.movedAsidePath);
  }
  // The first name carries no number and the count starts at -2 for the second.
  EXPECT_EQ(asides, (std::vector<std::string>{base, base + "-2", base + "-3"}));
  for (int round = 0; round < 3; ++round) {
    // Each aside file still has its own round's text, so no later move replaced an earlier one.
    EXPECT_EQ(ReadFile(asides[round]), "garbage round " + std::to_string(round) + std::string(100, '#'));
  }
}

// --- Directories and files that cannot be used ---------------------------------------------

TEST_F(SqliteStoreTest, ImpossibleDirectoryGivesNoStoreAndNamesIt) {
  WriteFile(dir_.path() / "file", "a regular file");
  // Root may write anywhere, but nobody can make a directory inside a regular file.
  for (const fs::path& dir : {dir_.path() / "file" / "sub", dir_.path() / "file"}) {
    LogCapture capture;
    auto opened = OpenSqliteStore(dir.string());
    EXPECT_EQ(opened.store, nullptr) << dir;
    EXPECT_NE(opened.error.find(std::string("'") + dir.string() + "'"), std::string::npos) << opened.error;
    // The helper wants two texts and only one path matters here, so it is passed twice.
    EXPECT_TRUE(LoggedErrorNaming(capture, dir.string(), dir.string()));
    EXPECT_FALSE(opened.movedAsidePath.has_value());
  }
  // The file standing in the way must not be removed or replaced to make room.
  EXPECT_EQ(ReadFile(dir_.path() / "file"), "a regular file");
}

TEST_F(SqliteStoreTest, EmptyDirectoryNameGivesNoStore) {
  LogCapture capture;
  auto opened = OpenSqliteStore("");
  EXPECT_EQ(opened.store, nullptr);
  EXPECT_NE(opened.error, "");
}

// A save path that cannot be opened is not damage: nothing is moved, nothing replaced.
TEST_F(SqliteStoreTest, UnopenableSaveFileIsLeftAloneAndGivesNoStore) {
  // A directory in the place of the save file cannot be opened as a database, whatever rights the
  // test runs with, so the failure does not depend on permissions.
  fs::create_directory(File());
  WriteFile(File() / "keep", "x");

  LogCapture capture;
  auto opened = OpenSqliteStore(dir_.str());
  EXPECT_EQ(opened.store, nullptr);
  EXPECT_NE(opened.error.find(File().string()), std::string::npos) << opened.error;
  EXPECT_FALSE(opened.movedAsidePath.has_value());
  // The file inside proves that the directory is still the same one, neither moved nor made anew.
  EXPECT_EQ(ReadFile(File() / "keep"), "x");
  EXPECT_TRUE(DamagedNames(dir_.path()).empty());
}

}  // namespace
