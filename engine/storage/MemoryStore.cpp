// The store kept in memory only: tests and the headless simulator, where nothing must
// outlive the process.

#include "engine/storage/KeyValueStore.h"

#include <map>
#include <variant>

namespace engine {
namespace {

// Keeps each key's value in one ordered map whose entries hold an int, a float or a text. Setters
// go through a shared write that inserts or replaces, and getters look the key up and check the
// kind held before returning it. Nothing reaches disk, so the contents end with the object.
class MemoryStore final : public KeyValueStore {
 public:
  int GetInt(std::string_view key, int defaultValue) const override { return Read<int>(key, defaultValue); }
  float GetFloat(std::string_view key, float defaultValue) const override { return Read<float>(key, defaultValue); }
  // Kept apart from Read so that the default, a view, is copied into a string only when it is
  // returned.
  std::string GetString(std::string_view key, std::string_view defaultValue) const override {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
    return std::string(defaultValue);
  }
  void SetInt(std::string_view key, int value) override { Write(key, value); }
  void SetFloat(std::string_view key, float value) override { Write(key, value); }
  void SetString(std::string_view key, std::string_view value) override { Write(key, std::string(value)); }
  bool HasKey(std::string_view key) const override { return values_.contains(key); }
  void DeleteKey(std::string_view key) override {
    // Found first and erased by iterator, since erasing by a string_view key needs C++23; an
    // absent key is a no-op.
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
  }
  void DeleteAll() override { values_.clear(); }

 private:
  using Value = std::variant<int, float, std::string>;

  // A key holding another kind reads as the default, like an absent one.
  template <class T>
  T Read(std::string_view key, T defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // The kind must match exactly, with no conversion: after SetInt("a", 3), GetFloat("a", 1.5f)
    // gives 1.5, not 3.0.
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    return defaultValue;
  }

  void Write(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
      // The map owns a copy of the key, so the caller's text need not outlive the call.
      values_.emplace(std::string(key), std::move(value));
    } else {
      // Replaces the kind along with the value: SetFloat on a key holding an int makes later
      // GetInt calls return their default.
      it->second = std::move(value);
    }
  }

  std::map<std::string, Value, std::less<>> values_;  // less<> finds by string_view
};

}  // namespace

std::unique_ptr<KeyValueStore> MakeMemoryStore() { return std::make_unique<MemoryStore>(); }

}  // namespace engine
