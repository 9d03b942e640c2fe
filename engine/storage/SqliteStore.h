#pragma once
// The save file's store: one SQLite connection whose statements are prepared once. No
// transaction is ever held open, so every Set commits on its own before it returns.
//
// A write the file refuses (the disk is full, an I/O error) is logged and kept in memory:
// reads see it for the rest of the run, and it is written at the next write that finds
// room, so a full disk loses nothing that room freed later could keep.

#include "engine/storage/KeyValueStore.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct SqliteCloser {
  void operator()(sqlite3* db) const;
};
using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;

class SqliteStore final : public KeyValueStore {
 public:
  // What an opened database holds, as far as this store is concerned.
  enum class Schema {
    Empty,    // a new file: nothing in it yet
    Current,  // this store's table at this store's version
    Foreign,  // some other database, or another version of ours
  };

  // Reads the schema; false (with `error` set) when SQLite itself fails while reading.
  static bool InspectSchema(sqlite3* db, Schema& schema, std::string& error);
  // Creates the table in one transaction, so a crash leaves the file empty or complete.
  static bool CreateSchema(sqlite3* db, std::string& error);

  // Takes over `db` (schema already current); null with `error` set when a statement cannot
  // be prepared. `path` only names the file in log lines.
  static std::unique_ptr<SqliteStore> Create(SqliteHandle db, std::string path, std::string& error);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  int GetInt(std::string_view key, int defaultValue) const override;
  float GetFloat(std::string_view key, float defaultValue) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue) const override;
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  // Writes the file refused so far and still held in memory.
  size_t unsavedCount() const { return pending_.size(); }

 private:
  enum class Kind { Int = 0, Float = 1, String = 2 };  // the `kind` column

  SqliteStore(SqliteHandle db, std::string path);

  // Steps the lookup for `key`; true with the row current when the key holds `kind`.
  // The caller resets `get_` (through its StatementUse) after reading the row.
  bool Find(std::string_view key, Kind kind) const;
  // Commits key, kind and value; held in memory when the file refuses it.
  template <class Value>
  void Put(std::string_view key, Kind kind, Value value);
  void Report(const char* action, std::string_view key) const;

  // A write the file refused: a value of a kind, or the removal of the key.
  struct Pending {
    Kind kind = Kind::Int;
    std::variant<std::monostate, int, float, std::string> value;  // monostate: the key was deleted
  };
  // Binds and steps one write; false when SQLite refused it.
  bool Write(std::string_view key, const Pending& entry);
  // Retries the refused writes, oldest key first; stops at the first still refused.
  void FlushPending();
  // Keeps a refused write, saying once per key why it is not in the file yet.
  void Hold(std::string_view key, Pending entry, const char* action);
  const Pending* PendingFor(std::string_view key) const;

  SqliteHandle db_;
  std::string path_;               // for log lines
  sqlite3_stmt* get_ = nullptr;    // kind, value of one key
  sqlite3_stmt* set_ = nullptr;    // insert or replace one row
  sqlite3_stmt* has_ = nullptr;    // whether a key exists
  sqlite3_stmt* erase_ = nullptr;  // delete one key
  sqlite3_stmt* clear_ = nullptr;  // delete every key
  std::map<std::string, Pending, std::less<>> pending_;
};

}  // namespace engine
