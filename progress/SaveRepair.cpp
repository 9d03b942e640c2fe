/*
 * Checks saved progress key by key and rewrites or removes what fails. Run takes the store from
 * LocalDataManager, wraps it in one Repairer and hands that each key with a validity rule and a
 * fallback; the Repairer counts the keys it changed. Role and gun ids come from the rules, so
 * per-item entries of ids outside those lists are left as they are.
 */
#include "progress/SaveRepair.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "progress/LocalDataManager.h"

namespace {

// The stored int, or nothing when the key holds another kind (a text, a float).
std::optional<int> StoredInt(const engine::KeyValueStore& store, const std::string& key) {
  // Relies on GetInt giving the passed default when the key holds no int. A stored 5 returns at
  // once; a text gives INT_MIN, then INT_MAX on the second read, and so ends as nothing.
  const int low = store.GetInt(key, INT_MIN);
  if (low != INT_MIN) return low;
  if (store.GetInt(key, INT_MAX) == INT_MIN) return INT_MIN;  // really stored as INT_MIN
  return std::nullopt;
}

// The old value as the log line shows it: an int plainly, a text in quotes.
std::string OldValue(const engine::KeyValueStore& store, const std::string& key) {
  if (auto v = StoredInt(store, key)) return std::to_string(*v);
  // Getting the marker back means the key holds no text, which leaves only a float to show.
  const std::string marker = "\x01";
  const std::string text = store.GetString(key, marker);
  if (text != marker) return "\"" + text + "\" (a text)";
  return std::to_string(store.GetFloat(key, 0.0f)) + " (a float)";
}

class Repairer {
 public:
  explicit Repairer(engine::KeyValueStore& store) : store_(store) {}

  // Checks one int key: absent is always fine; a value of another kind, or one `valid`
  // refuses, is replaced by `fallback` (nothing: the key is removed and reads as absent).
  void Check(const std::string& key, const std::function<bool(int)>& valid, std::optional<int> fallback) {
    if (!store_.HasKey(key)) return;
    const std::optional<int> v = StoredInt(store_, key);
    // An empty `valid` accepts every int, so only the kind is checked; calling an empty
    // std::function would throw.
    if (v && (!valid || valid(*v))) return;
    // Taken before the write or delete below, after which the old value could no longer be logged.
    const std::string old = OldValue(store_, key);
    if (fallback) {
      store_.SetInt(key, *fallback);
      engine::Log::Warning("progress: repaired " + key + ": the saved value " + old + " cannot be used; it is now " +
                           std::to_string(*fallback));
    } else {
      store_.DeleteKey(key);
      engine::Log::Warning("progress: repaired " + key + ": the saved value " + old +
                           " cannot be used; it now reads as its default");
    }
    ++repaired_;
  }
  int repaired() const { return repaired_; }

 private:
  engine::KeyValueStore& store_;
  int repaired_ = 0;
};

std::string Key(LocalDataType type) { return std::string(ToString(type)); }

}  // namespace

int SaveRepair::Run(const Rules& rules) {
  engine::KeyValueStore* store = LocalDataManager::store();
  if (!store) return 0;
  Repairer r(*store);
  const auto any = std::function<bool(int)>{};
  const auto atLeast0 = [](int v) { return v >= 0; };

  for (LocalDataType t : {LocalDataType::Sound, LocalDataType::Vibrating, LocalDataType::Rate, LocalDataType::IsFirst,
                          LocalDataType::SupplyGun})
    r.Check(Key(t), any, std::nullopt);
  r.Check(Key(LocalDataType::Money), atLeast0, std::nullopt);
  r.Check(
      Key(LocalDataType::Level), [](int v) { return v >= 1 && v <= kMaxLevel; }, std::nullopt);
  r.Check(
      Key(LocalDataType::CardNum), [](int v) { return v >= 0 && v <= 3; }, std::nullopt);
  r.Check(Key(LocalDataType::CardShow), atLeast0, std::nullopt);

  const auto isRole = [&](int v) {
    return std::find(rules.roleIds.begin(), rules.roleIds.end(), v) != rules.roleIds.end();
  };
  // The fallback is written as given, without being checked against roleIds.
  r.Check(Key(LocalDataType::RoleId), isRole, rules.defaultRole);
  const auto isGun = [&](int v) { return rules.isEquippableGun && rules.isEquippableGun(v); };
  // A default gun of 0 becomes no fallback, so a refused GunId is removed and never stored as 0.
  // With isEquippableGun empty, every stored gun is refused.
  r.Check(Key(LocalDataType::GunId), isGun,
          rules.defaultGun != 0 ? std::optional<int>(rules.defaultGun) : std::nullopt);

  for (int id : rules.roleIds) r.Check(ItemKey(LocalDataType::RoleFlag, id), any, std::nullopt);
  for (int id : rules.gunIds) {
    r.Check(ItemKey(LocalDataType::GunFlag, id), any, std::nullopt);
    // Without maxGunLevel the upper bound falls away, but negative levels are still refused.
    const int max = rules.maxGunLevel ? rules.maxGunLevel(id) : INT_MAX;
    r.Check(
        ItemKey(LocalDataType::GunLevel, id), [max](int v) { return v >= 0 && v <= max; }, std::nullopt);
  }
  return r.repaired();
}
