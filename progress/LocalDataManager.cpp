/*
 * Reads and writes saved progress in a key-value store, by key text or by LocalDataType member.
 * The member overloads turn the member into its text and end in the key-text ones, which fetch the
 * store in use on each call. Without a store, reads give the default and writes are dropped. Owned
 * roles and guns are kept as one flag per id, and setting a flag can also send an analytics event.
 * The store, the sink and the warning flag are file-level state shared by all callers.
 */
#include "progress/LocalDataManager.h"

#include <charconv>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/KeyValueStore.h"

namespace {

// Analytics texts of the unlock events; the same words the host bridge's FlurryTitle and
// FlurryEvent tables hold, kept here so saved progress does not depend on the host.
constexpr std::string_view kTitlePlayer = "Player";
// A prefix: the id is appended, so role 3 is reported as "Player3".
constexpr std::string_view kEventPlayer = "Player";
constexpr std::string_view kTitleGun = "Gun";
constexpr std::string_view kEventGun = "Gun";

// Together with the next bound this splits one range of ids: 100 to 299 are base guns, 300 and up
// supply guns.
constexpr int kFirstGunId = 100;      // ids below are roles
constexpr int kFirstSupplyGun = 300;  // supply guns are never the equipped base gun

// Only the pointer is kept, so the store must stay alive until SetStore replaces it or clears it
// with null.
engine::KeyValueStore* g_store = nullptr;
LocalDataManager::AnalyticsSink g_sink;
bool g_warnedNoStore = false;

// Reads go to the store in use; a missing store reads every key as absent.
engine::KeyValueStore* Store() { return LocalDataManager::store(); }

// Writes without a store are dropped; say so once rather than on every coin.
engine::KeyValueStore* StoreForWrite(std::string_view key) {
  engine::KeyValueStore* s = Store();
  if (!s && !g_warnedNoStore) {
    g_warnedNoStore = true;
    engine::Log::Warning("progress: no key-value store, dropped the write of " + std::string(key));
  }
  return s;
}

// Returns an owned string. The callers below pass a view of this temporary, which lives until
// their full call expression ends, so the view must not be kept beyond that.
std::string Name(LocalDataType type) { return std::string(ToString(type)); }

}  // namespace

// ---------------------------------------------------------------- wiring

void LocalDataManager::SetStore(engine::KeyValueStore* store) {
  g_store = store;
  // Rearms the warning, so losing the store again later is reported once more.
  if (store) g_warnedNoStore = false;
}

engine::KeyValueStore* LocalDataManager::store() {
  // A store set through SetStore wins over the world's. The world is looked up on each call, so
  // the result follows whichever world is current.
  if (g_store) return g_store;
  if (engine::World* world = engine::World::CurrentOrNull()) return world->store();
  return nullptr;
}

void LocalDataManager::SetAnalyticsSink(AnalyticsSink sink) { g_sink = std::move(sink); }

void LocalDataManager::SendAnalytics(std::string_view title, std::string_view name, std::string_view value) {
  // With no sink set the event is dropped without a warning.
  if (g_sink) g_sink(title, name, value);
}

// ---------------------------------------------------------------- by key text

int LocalDataManager::GetLocalData(std::string_view key, int defaultValue) {
  const engine::KeyValueStore* s = Store();
  return s ? s->GetInt(key, defaultValue) : defaultValue;
}

float LocalDataManager::GetLocalData(std::string_view key, float defaultValue) {
  const engine::KeyValueStore* s = Store();
  return s ? s->GetFloat(key, defaultValue) : defaultValue;
}

std::string LocalDataManager::GetLocalData(std::string_view key, std::string_view defaultValue) {
  const engine::KeyValueStore* s = Store();
  return s ? s->GetString(key, defaultValue) : std::string(defaultValue);
}

void LocalDataManager::SetLocalData(std::string_view key, int value) {
  if (engine::KeyValueStore* s = StoreForWrite(key)) s->SetInt(key, value);
}

void LocalDataManager::SetLocalData(std::string_view key, float value) {
  if (engine::KeyValueStore* s = StoreForWrite(key)) s->SetFloat(key, value);
}

void LocalDataManager::SetLocalData(std::string_view key, std::string_view value) {
  if (engine::KeyValueStore* s = StoreForWrite(key)) s->SetString(key, value);
}

// ---------------------------------------------------------------- by member

int LocalDataManager::GetLocalData(LocalDataType name, int defaultValue) {
  return GetLocalData(std::string_view(Name(name)), defaultValue);
}

float LocalDataManager::GetLocalData(LocalDataType name, float defaultValue) {
  return GetLocalData(std::string_view(Name(name)), defaultValue);
}

std::string LocalDataManager::GetLocalData(LocalDataType name, std::string_view defaultValue) {
  return GetLocalData(std::string_view(Name(name)), defaultValue);
}

// Without this overload a literal default would pick the bool one, because pointer to bool is a
// standard conversion while string_view needs a user-defined one. Null is turned into an empty
// string, since a string_view cannot be built from a null pointer.
std::string LocalDataManager::GetLocalData(LocalDataType name, const char* defaultValue) {
  return GetLocalData(name, std::string_view(defaultValue ? defaultValue : ""));
}

void LocalDataManager::SetLocalData(LocalDataType name, int value) {
  SetLocalData(std::string_view(Name(name)), value);
}

void LocalDataManager::SetLocalData(LocalDataType name, float value) {
  SetLocalData(std::string_view(Name(name)), value);
}

void LocalDataManager::SetLocalData(LocalDataType name, std::string_view value) {
  SetLocalData(std::string_view(Name(name)), value);
}

// Needed for the same reason as the const char* getter: a literal would otherwise be saved as the
// bool true, that is, as 1.
void LocalDataManager::SetLocalData(LocalDataType name, const char* value) {
  SetLocalData(name, std::string_view(value ? value : ""));
}

void LocalDataManager::SetLocalData(LocalDataType name, bool ok) { SetLocalData(name, ok ? 1 : 0); }

bool LocalDataManager::GetLocalData(LocalDataType name, bool defaultValue) {
  // -1 stands for an absent key, which works because the bool setter writes just 0 or 1. A stored
  // 2 would read as false, not as the default.
  const int stored = GetLocalData(name, -1);
  if (stored == -1) return defaultValue;
  return stored == 1;
}

// Here an absent key counts as true, since the int default is 1.
bool LocalDataManager::GetLocalData(LocalDataType name) { return GetLocalData(name, 1) == 1; }

// ---------------------------------------------------------------- settings and first run

bool LocalDataManager::isSound() { return GetLocalData(LocalDataType::Sound, true); }
bool LocalDataManager::isVibrating() { return GetLocalData(LocalDataType::Vibrating, true); }
void LocalDataManager::SetRate() { SetLocalData(LocalDataType::Rate, 1); }
bool LocalDataManager::IsHaveRate() { return GetLocalData(LocalDataType::Rate, 0) == 1; }
// The stored value runs opposite to the key's name: 0 or absent means no login yet, and SetLogin
// writes 1 once it has happened.
bool LocalDataManager::IsFirstLogin() { return GetLocalData(LocalDataType::IsFirst, 0) == 0; }
void LocalDataManager::SetLogin() { SetLocalData(LocalDataType::IsFirst, 1); }

// ---------------------------------------------------------------- owned roles and guns

void LocalDataManager::SetRoleFlag(int id) {
  // Role 1 is everyone's starting role: owning it is no event.
  if (id != 1) SendAnalytics(kTitlePlayer, std::string(kEventPlayer) + std::to_string(id), "Unlock");
  // Ownership is not checked first, so calling this again for an owned role other than 1 sends the
  // event again.
  SetLocalData(std::string_view(ItemKey(LocalDataType::RoleFlag, id)), 1);
}

bool LocalDataManager::IsHaveRole(int id) {
  return GetLocalData(std::string_view(ItemKey(LocalDataType::RoleFlag, id)), 0) == 1;
}

// Gun 120 is reported as "Gun120" with "Unlock". Gun 305 is reported with "level:0" and also
// becomes the saved SupplyGun, replacing the one before it. Both get their own GunFlag entry.
void LocalDataManager::SetGunFlag(int id) {
  const std::string name = std::string(kEventGun) + std::to_string(id);
  if (id < kFirstSupplyGun) {
    SendAnalytics(kTitleGun, name, "Unlock");
  } else {
    SendAnalytics(kTitleGun, name, "level:0");
    SetLocalData(LocalDataType::SupplyGun, id);
  }
  SetLocalData(std::string_view(ItemKey(LocalDataType::GunFlag, id)), 1);
}

bool LocalDataManager::IsHaveGun(int id) {
  return GetLocalData(std::string_view(ItemKey(LocalDataType::GunFlag, id)), 0) == 1;
}

// Id 99 is looked up as a role and id 100 as a gun, the same split SetRoleOrGun uses.
bool LocalDataManager::IsHaveRoleOrGun(int id) { return id >= kFirstGunId ? IsHaveGun(id) : IsHaveRole(id); }

// Marks the item as owned and, with isSet, selects it too. Role 5 is then saved as RoleId and gun
// 120 as GunId.
void LocalDataManager::SetRoleOrGun(int id, bool isSet) {
  if (id < kFirstGunId) {
    SetRoleFlag(id);
    if (isSet) SetLocalData(LocalDataType::RoleId, id);
    return;
  }
  SetGunFlag(id);
  // Gun 300 leaves GunId alone even with isSet; SetGunFlag has already saved it as SupplyGun.
  if (isSet && id < kFirstSupplyGun) SetLocalData(LocalDataType::GunId, id);
}

// 0 is also the answer for a gun with no saved level, so ownership has to be asked through
// IsHaveGun.
int LocalDataManager::GetGunLevel(int id) {
  return GetLocalData(std::string_view(ItemKey(LocalDataType::GunLevel, id)), 0);
}

void LocalDataManager::SetGunLevel(int id, int level) {
  SetLocalData(std::string_view(ItemKey(LocalDataType::GunLevel, id)), level);
}

// ---------------------------------------------------------------- int lists

void LocalDataManager::SetIntArray(std::string_view name, const std::vector<int>& values) {
  // An empty list removes the key and reads back as empty through the HasKey test. Saving empty
  // text instead would make GetIntArray find one empty piece and log a warning.
  if (values.empty()) {
    if (engine::KeyValueStore* s = StoreForWrite(name)) s->DeleteKey(name);
    return;
  }
  std::string text;
  // The separator goes between values only: 3, 12, 7 becomes "3|12|7".
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += '|';
    text += std::to_string(values[i]);
  }
  SetLocalData(name, std::string_view(text));
}

std::vector<int> LocalDataManager::GetIntArray(std::string_view name) {
  const engine::KeyValueStore* s = Store();
  if (!s || !s->HasKey(name)) return {};
  const std::string text = s->GetString(name, "");
  std::vector<int> values;
  size_t start = 0;
  // The test is <= so that a trailing '|' still yields its last, empty piece, which is then
  // skipped with a warning. "3|x|7" gives 3 and 7.
  while (start <= text.size()) {
    size_t end = text.find('|', start);
    if (end == std::string::npos) end = text.size();
    // A view into text, so text has to stay unchanged while the loop runs.
    const std::string_view piece(text.data() + start, end - start);
    int value = 0;
    const auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // from_chars stops at the first character it cannot use, so the ptr test is what rejects
    // "12a". A number too large for int is caught by ec.
    if (ec == std::errc() && ptr == piece.data() + piece.size() && !piece.empty()) {
      values.push_back(value);
    } else {
      // A damaged save must not take the game down: keep the pieces that still read.
      engine::Log::Warning("progress: skipped \"" + std::string(piece) + "\" in " + std::string(name));
    }
    // After the last piece end equals the text size, so start moves one past it and the loop
    // stops.
    start = end + 1;
  }
  return values;
}

void LocalDataManager::SetIntArray(LocalDataType name, const std::vector<int>& values) {
  SetIntArray(std::string_view(Name(name)), values);
}

std::vector<int> LocalDataManager::GetIntArray(LocalDataType name) { return GetIntArray(std::string_view(Name(name))); }
