#include "engine/storage/SqliteStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <limits>
#include <utility>

namespace engine {
namespace {

// Marks the file as ours, so another program's database is never taken for a save.
constexpr int kApplicationId = 0x4F505354;  // "OPST"
constexpr int kSchemaVersion = 1;

// The key is the row: no rowid. The kind is explicit because SQLite would turn a NaN float
// into NULL, which its storage class alone could not tell from a missing value.
constexpr const char* kCreateTable =
    "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, "
    "kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)), value) WITHOUT ROWID";

// Resets a cached statement when the call that used it ends, on every path: a stepped
// SELECT left unreset would hold a read transaction open and stall checkpoints.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementUse() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* statement_;
};

// Keys and texts come from outside, so they are only ever bound, never spliced into SQL.
// An empty view may have a null data pointer, which SQLite would bind as NULL, not "".
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                             SQLITE_UTF8);
}

std::string Message(sqlite3* db) { return sqlite3_errmsg(db); }

bool Exec(sqlite3* db, const char* sql, std::string& error) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  error = Message(db);
  return false;
}

// Runs a query of one integer (a pragma, a count); false with `error` on failure.
bool QueryInt(sqlite3* db, const char* sql, long long& value, std::string& error) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
    error = Message(db);
    return false;
  }
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) value = sqlite3_column_int64(statement, 0);
  if (rc != SQLITE_ROW) error = Message(db);
  sqlite3_finalize(statement);
  return rc == SQLITE_ROW;
}

}  // namespace

void SqliteCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

bool SqliteStore::InspectSchema(sqlite3* db, Schema& schema, std::string& error) {
  long long applicationId = 0;
  long long version = 0;
  long long objects = 0;
  if (!QueryInt(db, "PRAGMA application_id", applicationId, error) ||
      !QueryInt(db, "PRAGMA user_version", version, error) ||
      !QueryInt(db, "SELECT count(*) FROM sqlite_master", objects, error)) {
    return false;
  }
  if (applicationId == 0 && version == 0 && objects == 0) {
    schema = Schema::Empty;
    return true;
  }
  schema = Schema::Foreign;
  if (applicationId != kApplicationId || version != kSchemaVersion) return true;

  sqlite3_stmt* statement = nullptr;
  const char* sql = "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'entries'";
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
    error = Message(db);
    return false;
  }
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    if (text != nullptr && std::string_view(text) == kCreateTable) schema = Schema::Current;
  } else if (rc != SQLITE_DONE) {
    error = Message(db);
  }
  sqlite3_finalize(statement);
  return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

bool SqliteStore::CreateSchema(sqlite3* db, std::string& error) {
  const std::string sql = std::string("BEGIN IMMEDIATE; ") + kCreateTable +
                          "; PRAGMA application_id = " + std::to_string(kApplicationId) +
                          "; PRAGMA user_version = " + std::to_string(kSchemaVersion) + "; COMMIT;";
  if (Exec(db, sql.c_str(), error)) return true;
  std::string ignored;
  Exec(db, "ROLLBACK", ignored);  // harmless when the failure already ended the transaction
  return false;
}

std::unique_ptr<SqliteStore> SqliteStore::Create(SqliteHandle db, std::string path, std::string& error) {
  std::unique_ptr<SqliteStore> store(new SqliteStore(std::move(db), std::move(path)));
  sqlite3* raw = store->db_.get();
  const struct {
    sqlite3_stmt** statement;
    const char* sql;
  } statements[] = {
      {&store->get_, "SELECT kind, value FROM entries WHERE key = ?1"},
      {&store->set_, "INSERT OR REPLACE INTO entries(key, kind, value) VALUES (?1, ?2, ?3)"},
      {&store->has_, "SELECT 1 FROM entries WHERE key = ?1"},
      {&store->erase_, "DELETE FROM entries WHERE key = ?1"},
      {&store->clear_, "DELETE FROM entries"},
  };
  for (const auto& s : statements) {
    if (sqlite3_prepare_v3(raw, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr) != SQLITE_OK) {
      error = Message(raw);
      return nullptr;
    }
  }
  return store;
}

SqliteStore::SqliteStore(SqliteHandle db, std::string path) : db_(std::move(db)), path_(std::move(path)) {}

SqliteStore::~SqliteStore() {
  if (!pending_.empty()) FlushPending();
  if (!pending_.empty()) {
    std::string keys;
    for (const auto& [key, entry] : pending_) keys += (keys.empty() ? "" : ", ") + key;
    Log::Error("save store: " + std::to_string(pending_.size()) + " write(s) could not be saved to '" + path_ +
               "' before closing: " + keys);
  }
  for (sqlite3_stmt* statement : {get_, set_, has_, erase_, clear_}) sqlite3_finalize(statement);
  // db_ closes after the statements, checkpointing the write-ahead log into the file.
}

const SqliteStore::Pending* SqliteStore::PendingFor(std::string_view key) const {
  if (pending_.empty()) return nullptr;
  auto it = pending_.find(key);
  return it == pending_.end() ? nullptr : &it->second;
}

bool SqliteStore::Find(std::string_view key, Kind kind) const {
  if (BindText(get_, 1, key) != SQLITE_OK) {
    Report("reading", key);
    return false;
  }
  const int rc = sqlite3_step(get_);
  if (rc == SQLITE_ROW) return sqlite3_column_int(get_, 0) == static_cast<int>(kind);
  if (rc != SQLITE_DONE) Report("reading", key);
  return false;
}

int SqliteStore::GetInt(std::string_view key, int defaultValue) const {
  if (const Pending* p = PendingFor(key)) {
    const int* v = std::get_if<int>(&p->value);
    return v ? *v : defaultValue;
  }
  StatementUse use(get_);
  if (!Find(key, Kind::Int) || sqlite3_column_type(get_, 1) != SQLITE_INTEGER) return defaultValue;
  const sqlite3_int64 value = sqlite3_column_int64(get_, 1);
  // Only this store writes the file, but an edited one must not wrap around silently.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    return defaultValue;
  }
  return static_cast<int>(value);
}

float SqliteStore::GetFloat(std::string_view key, float defaultValue) const {
  if (const Pending* p = PendingFor(key)) {
    const float* v = std::get_if<float>(&p->value);
    return v ? *v : defaultValue;
  }
  StatementUse use(get_);
  if (!Find(key, Kind::Float)) return defaultValue;
  switch (sqlite3_column_type(get_, 1)) {
    case SQLITE_FLOAT:
      return static_cast<float>(sqlite3_column_double(get_, 1));
    case SQLITE_NULL:  // SQLite stores a NaN as NULL
      return std::numeric_limits<float>::quiet_NaN();
    default:
      return defaultValue;
  }
}

std::string SqliteStore::GetString(std::string_view key, std::string_view defaultValue) const {
  if (const Pending* p = PendingFor(key)) {
    const std::string* v = std::get_if<std::string>(&p->value);
    return v ? *v : std::string(defaultValue);
  }
  StatementUse use(get_);
  if (!Find(key, Kind::String) || sqlite3_column_type(get_, 1) != SQLITE_TEXT) {
    return std::string(defaultValue);
  }
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 1));
  const int bytes = sqlite3_column_bytes(get_, 1);  // after column_text: counts embedded NULs
  return text == nullptr ? std::string() : std::string(text, static_cast<size_t>(bytes));
}

bool SqliteStore::Write(std::string_view key, const Pending& entry) {
  if (std::holds_alternative<std::monostate>(entry.value)) {
    StatementUse use(erase_);
    return BindText(erase_, 1, key) == SQLITE_OK && sqlite3_step(erase_) == SQLITE_DONE;
  }
  StatementUse use(set_);
  if (BindText(set_, 1, key) != SQLITE_OK || sqlite3_bind_int(set_, 2, static_cast<int>(entry.kind)) != SQLITE_OK)
    return false;
  int rc = SQLITE_OK;
  if (const int* i = std::get_if<int>(&entry.value))
    rc = sqlite3_bind_int(set_, 3, *i);
  else if (const float* f = std::get_if<float>(&entry.value))
    rc = sqlite3_bind_double(set_, 3, static_cast<double>(*f));
  else
    rc = BindText(set_, 3, std::get<std::string>(entry.value));
  return rc == SQLITE_OK && sqlite3_step(set_) == SQLITE_DONE;
}

void SqliteStore::FlushPending() {
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (!Write(it->first, it->second)) return;  // still no room: keep the rest in order
    Log::Info("save store: the held write of key '" + it->first + "' is now saved in '" + path_ + "'");
    it = pending_.erase(it);
  }
}

void SqliteStore::Hold(std::string_view key, Pending entry, const char* action) {
  auto it = pending_.find(key);
  if (it == pending_.end()) {
    const int code = sqlite3_errcode(db_.get()) & 0xff;
    if (code == SQLITE_FULL) {
      Log::Error(std::string("save store: the disk is full: ") + action + " key '" + std::string(key) + "' in '" +
                 path_ + "' failed; the value is kept for this run and saved once there is room");
    } else {
      Report(action, key);
    }
    pending_.emplace(std::string(key), std::move(entry));
  } else {
    it->second = std::move(entry);
  }
}

template <class Value>
void SqliteStore::Put(std::string_view key, Kind kind, Value value) {
  Pending entry{kind, std::move(value)};
  if (!pending_.empty()) FlushPending();
  if (Write(key, entry)) {
    if (!pending_.empty()) pending_.erase(std::string(key));
    return;
  }
  Hold(key, std::move(entry), "writing");
}

void SqliteStore::SetInt(std::string_view key, int value) { Put(key, Kind::Int, value); }

void SqliteStore::SetFloat(std::string_view key, float value) { Put(key, Kind::Float, value); }

void SqliteStore::SetString(std::string_view key, std::string_view value) {
  Put(key, Kind::String, std::string(value));
}

bool SqliteStore::HasKey(std::string_view key) const {
  if (const Pending* p = PendingFor(key)) return !std::holds_alternative<std::monostate>(p->value);
  StatementUse use(has_);
  if (BindText(has_, 1, key) != SQLITE_OK) {
    Report("reading", key);
    return false;
  }
  const int rc = sqlite3_step(has_);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) Report("reading", key);
  return rc == SQLITE_ROW;
}

void SqliteStore::DeleteKey(std::string_view key) {
  Pending entry{Kind::Int, std::monostate{}};
  if (!pending_.empty()) FlushPending();
  if (Write(key, entry)) {
    if (!pending_.empty()) pending_.erase(std::string(key));
    return;
  }
  Hold(key, std::move(entry), "deleting");
}

void SqliteStore::DeleteAll() {
  StatementUse use(clear_);
  if (sqlite3_step(clear_) != SQLITE_DONE) {
    Log::Error("save store: deleting every key in '" + path_ + "' failed: " + Message(db_.get()));
    return;
  }
  pending_.clear();
}

// The interface has no error results (a game reads its progress as plain values), so a
// failed read gives the default and every failure is logged with the key and the file.
void SqliteStore::Report(const char* action, std::string_view key) const {
  Log::Error(std::string("save store: ") + action + " key '" + std::string(key) + "' in '" + path_ +
             "' failed: " + Message(db_.get()));
}

}  // namespace engine
