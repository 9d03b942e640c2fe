#pragma once
// Persistent key-value store of ints, floats and texts under text keys: where saved
// progress lives. Each key holds one value of one kind; reading it as another kind gives
// the default. Every Set is committed on its own, so a crash never loses a finished write.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
  virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = "") const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
};

// In memory only: tests and the headless simulator.
std::unique_ptr<KeyValueStore> MakeMemoryStore();

struct StoreOpenResult {
  std::unique_ptr<KeyValueStore> store;       // null only when the directory cannot be used at all
  std::string error;                          // empty on a clean open
  std::optional<std::string> movedAsidePath;  // where a damaged file was kept
};

// Opens (or creates) the SQLite store `<directory>/progress.db`. A damaged file is moved
// aside under a timestamped name and a fresh store is used; `error` names both paths.
// An unwritable directory gives a null store and an error naming the directory; so does a
// save file that cannot be opened for writing or a damaged one that cannot be moved aside,
// since going on with a fresh store there would hide the player's progress.
StoreOpenResult OpenSqliteStore(const std::string& directory);
// The same, with the clock reading that names a moved-aside file given (tests pin it to
// reach the counter that keeps two damaged files of the same second apart).
StoreOpenResult OpenSqliteStore(const std::string& directory, std::chrono::system_clock::time_point now);

// $XDG_DATA_HOME/outpost, or ~/.local/share/outpost.
std::string DefaultSaveDirectory();

}  // namespace engine
