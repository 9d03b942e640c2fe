// Finding, checking and opening the save file. The rule throughout: the player's progress
// is never wiped silently. A file that is not a healthy save of ours is moved aside (with
// its write-ahead log) and named in the error; a file that cannot be opened is left alone.

#include "engine/storage/KeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/storage/SqliteStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "progress.db";
// SQLite's companions of a database file; they belong to the file and move with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};
// Another copy of the game may hold the file for a moment (a checkpoint); wait, not fail.
constexpr int kBusyTimeoutMs = 2000;

enum class Verdict { Usable, Damaged, Unusable };

struct Opened {
  Verdict verdict = Verdict::Unusable;
  std::string reason;  // why it is damaged or unusable
  SqliteHandle db;     // the checked connection when usable
};

// NOTADB: not a SQLite file at all; CORRUPT: a SQLite file with broken pages.
bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Opened Fail(int rc, sqlite3* db) {
  return {IsDamage(rc) ? Verdict::Damaged : Verdict::Unusable, sqlite3_errmsg(db), nullptr};
}

// The whole file is read, not just its header: a save is small, and a broken page found now
// is moved aside with the rest instead of failing reads in the middle of a level.
Opened CheckIntegrity(sqlite3* db) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
  if (rc != SQLITE_OK) return Fail(rc, db);
  std::string firstProblem;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    const auto* line = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    const std::string_view text = line != nullptr ? line : "";
    if (text != "ok" && firstProblem.empty()) firstProblem = text;
  }
  Opened failed = Fail(rc, db);  // read before finalize clears the statement's error
  sqlite3_finalize(statement);
  if (rc != SQLITE_DONE) return failed;
  if (!firstProblem.empty()) {
    return {Verdict::Damaged, "integrity check failed: " + firstProblem, nullptr};
  }
  return {Verdict::Usable, "", nullptr};
}

// WAL keeps a committed write safe when the process dies at any moment; synchronous=FULL
// also syncs the log at each commit, so a write that returned survives a power cut too.
Opened Configure(sqlite3* db) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode = WAL", -1, &statement, nullptr);
  if (rc != SQLITE_OK) return Fail(rc, db);
  rc = sqlite3_step(statement);
  std::string mode;
  if (rc == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    mode = text != nullptr ? text : "";
  }
  Opened failed = Fail(rc, db);
  sqlite3_finalize(statement);
  if (rc != SQLITE_ROW) return failed;
  if (mode != "wal") {
    // Some file systems cannot share memory for the log; the rollback journal with full
    // syncs is slower but just as safe.
    Log::Warning("save store: write-ahead log unavailable, using journal mode '" + mode + "'");
  }
  rc = sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return Fail(rc, db);
  return {Verdict::Usable, "", nullptr};
}

// A file that does not even start like a SQLite database is judged without SQLite: opening
// it would already rewrite the shared-memory index beside it.
bool HasForeignHeader(const std::string& path) {
  static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its NUL
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;  // absent, or not readable: SQLite says which
  char header[sizeof kMagic] = {};
  in.read(header, sizeof header);
  const auto got = in.gcount();
  if (got == 0) return false;  // an empty file is a new database
  return got < static_cast<std::streamsize>(sizeof header) || std::memcmp(header, kMagic, sizeof header) != 0;
}

Opened OpenAndCheck(const std::string& path) {
  if (HasForeignHeader(path)) return {Verdict::Damaged, "not a SQLite database", nullptr};
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  SqliteHandle db(raw);
  if (rc != SQLITE_OK) {
    return {Verdict::Unusable, raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc), nullptr};
  }
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  // Closing normally checkpoints the log into the file; a damaged file must be moved aside
  // with the bytes it had, so that waits until the file has passed its checks.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  if (Opened check = CheckIntegrity(raw); check.verdict != Verdict::Usable) return check;
  // SQLite falls back to read-only when it may not write; every Set would then fail.
  if (sqlite3_db_readonly(raw, "main") == 1) {
    return {Verdict::Unusable, "the file is read-only", nullptr};
  }
  SqliteStore::Schema schema{};
  std::string error;
  if (!SqliteStore::InspectSchema(raw, schema, error)) {
    return {IsDamage(sqlite3_extended_errcode(raw)) ? Verdict::Damaged : Verdict::Unusable, error, nullptr};
  }
  if (schema == SqliteStore::Schema::Foreign) {
    return {Verdict::Damaged, "not a save of this game or of an unknown version", nullptr};
  }
  if (Opened configured = Configure(raw); configured.verdict != Verdict::Usable) {
    return configured;
  }
  if (schema == SqliteStore::Schema::Empty && !SqliteStore::CreateSchema(raw, error)) {
    return {Verdict::Unusable, "cannot create the table: " + error, nullptr};
  }
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return {Verdict::Usable, "", std::move(db)};
}

std::string Stamp(std::chrono::system_clock::time_point now) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// The first free name "<file>.damaged-<stamp>[-n]" (free for the file and its companions).
std::string AsideName(const std::string& path, std::chrono::system_clock::time_point now) {
  const std::string base = path + ".damaged-" + Stamp(now);
  for (int n = 1;; ++n) {
    const std::string name = n == 1 ? base : base + "-" + std::to_string(n);
    bool taken = Exists(name);
    for (const char* suffix : kCompanions) taken = taken || Exists(name + suffix);
    if (!taken) return name;
  }
}

// Moves the file and its companions to `aside` together: a log left behind would be
// replayed into the fresh file. On failure what was moved is put back, and false returned.
bool MoveAside(const std::string& path, const std::string& aside, std::string& error) {
  std::vector<std::pair<std::string, std::string>> moved;
  std::vector<std::pair<std::string, std::string>> moves = {{path, aside}};
  for (const char* suffix : kCompanions) {
    if (Exists(path + suffix)) moves.emplace_back(path + suffix, aside + suffix);
  }
  for (const auto& [from, to] : moves) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) {
      error = "moving '" + from + "' failed: " + ec.message();
      for (const auto& [back, original] : moved) fs::rename(back, original, ec);
      return false;
    }
    moved.emplace_back(to, from);
  }
  return true;
}

StoreOpenResult Unusable(std::string error) {
  Log::Error(error);
  return {nullptr, std::move(error), std::nullopt};
}

// A directory we may create and write files in; the error names it when not.
bool PrepareDirectory(const std::string& directory, std::string& error) {
  if (directory.empty()) {
    error = "cannot use save directory '': no directory given";
    return false;
  }
  std::error_code ec;
  fs::create_directories(directory, ec);
  if (!ec && !fs::is_directory(directory, ec)) ec = std::make_error_code(std::errc::not_a_directory);
  if (!ec && ::access(directory.c_str(), W_OK | X_OK) != 0) {
    ec = std::error_code(errno, std::generic_category());
  }
  if (!ec) return true;
  error = "cannot use save directory '" + directory + "': " + ec.message();
  return false;
}

StoreOpenResult OpenStore(Opened opened, const std::string& path) {
  std::string error;
  auto store = SqliteStore::Create(std::move(opened.db), path, error);
  if (store == nullptr) return Unusable("cannot open save file '" + path + "': " + error);
  return {std::move(store), "", std::nullopt};
}

}  // namespace

StoreOpenResult OpenSqliteStore(const std::string& directory) {
  return OpenSqliteStore(directory, std::chrono::system_clock::now());
}

StoreOpenResult OpenSqliteStore(const std::string& directory, std::chrono::system_clock::time_point now) {
  std::string error;
  if (!PrepareDirectory(directory, error)) return Unusable(error);
  const std::string path = (fs::path(directory) / kFileName).string();

  Opened opened = OpenAndCheck(path);
  if (opened.verdict == Verdict::Usable) return OpenStore(std::move(opened), path);
  if (opened.verdict == Verdict::Unusable) {
    return Unusable("cannot open save file '" + path + "': " + opened.reason);
  }

  // Damaged: the connection is closed (opened.db is null), so the files can move.
  const std::string aside = AsideName(path, now);
  if (!MoveAside(path, aside, error)) {
    return Unusable("save file '" + path + "' is damaged (" + opened.reason + ") and could not be moved aside to '" +
                    aside + "' (" + error + "); it was left in place");
  }
  Opened fresh = OpenAndCheck(path);
  if (fresh.verdict != Verdict::Usable) {
    return Unusable("save file '" + path + "' was damaged (" + opened.reason + ") and was moved aside to '" + aside +
                    "', but a fresh save cannot be created: " + fresh.reason);
  }
  StoreOpenResult result = OpenStore(std::move(fresh), path);
  if (result.store == nullptr) return result;
  result.error = "save file '" + path + "' is damaged (" + opened.reason + "); moved it aside to '" + aside +
                 "' and started a fresh save";
  result.movedAsidePath = aside;
  Log::Error(result.error);
  return result;
}

std::string DefaultSaveDirectory() {
  // Per the XDG base-directory rules, a relative XDG_DATA_HOME is invalid and ignored.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && dataHome[0] == '/') return (fs::path(dataHome) / "outpost").string();
  std::string home;
  if (const char* env = std::getenv("HOME"); env != nullptr && env[0] != '\0') {
    home = env;
  } else {
    char buffer[4096];
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr) {
      home = found->pw_dir;
    }
  }
  if (home.empty()) return {};  // OpenSqliteStore reports it
  return (fs::path(home) / ".local" / "share" / "outpost").string();
}

}  // namespace engine
