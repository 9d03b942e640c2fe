#pragma once
// The only door to the player's saved progress and settings: a static class over the
// engine's persistent key-value store. Booleans are stored as ints (1 = true, 0 = false).
// The store itself keeps values across runs; nothing here ever flushes.
//
// Wiring: SetStore (else the current world's store) and SetAnalyticsSink (unlock events
// leave through the host bridge). Without a store every read gives its default and every
// write is dropped with one warning.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "progress/LocalDataType.h"

namespace engine {
class KeyValueStore;
}

class LocalDataManager {
 public:
  // (title, name, value) of one analytics event.
  using AnalyticsSink = std::function<void(std::string_view title, std::string_view name, std::string_view value)>;

  // The store progress lives in; null falls back to engine::World's current store.
  static void SetStore(engine::KeyValueStore* store);
  static engine::KeyValueStore* store();
  // Where unlock and device events go (the host bridge); empty drops them.
  static void SetAnalyticsSink(AnalyticsSink sink);
  static void SendAnalytics(std::string_view title, std::string_view name, std::string_view value);

  // --- by member ---
  static int GetLocalData(LocalDataType name, int defaultValue);
  static float GetLocalData(LocalDataType name, float defaultValue);
  static std::string GetLocalData(LocalDataType name, std::string_view defaultValue);
  static std::string GetLocalData(LocalDataType name, const char* defaultValue);  // keeps literals off the bool form
  static void SetLocalData(LocalDataType name, int value);
  static void SetLocalData(LocalDataType name, float value);
  static void SetLocalData(LocalDataType name, std::string_view value);
  static void SetLocalData(LocalDataType name, const char* value);

  // Bool forms. With a default: the stored int read with -1 as the absence marker;
  // -1 gives defaultValue, 1 true, anything else false. Without: true only when the stored
  // int (absent = 1) is 1.
  static void SetLocalData(LocalDataType name, bool ok);
  static bool GetLocalData(LocalDataType name, bool defaultValue);
  static bool GetLocalData(LocalDataType name);

  // --- by key text ---
  static int GetLocalData(std::string_view key, int defaultValue);
  static float GetLocalData(std::string_view key, float defaultValue);
  static std::string GetLocalData(std::string_view key, std::string_view defaultValue);
  static void SetLocalData(std::string_view key, int value);
  static void SetLocalData(std::string_view key, float value);
  static void SetLocalData(std::string_view key, std::string_view value);

  // --- settings and first run ---
  static bool isSound();
  static bool isVibrating();
  static void SetRate();
  static bool IsHaveRate();
  static bool IsFirstLogin();
  static void SetLogin();

  // --- owned roles and guns (roles below 100, guns from 100, supply guns from 300) ---
  static void SetRoleFlag(int id);
  static bool IsHaveRole(int id);
  static void SetGunFlag(int id);
  static bool IsHaveGun(int id);
  static bool IsHaveRoleOrGun(int id);
  // Flags the item; with isSet also equips it, except a supply gun, which is never the base gun.
  static void SetRoleOrGun(int id, bool isSet);
  static int GetGunLevel(int id);
  static void SetGunLevel(int id, int level);

  // A list of ints kept as text joined by "|"; an empty list deletes the key.
  static void SetIntArray(std::string_view name, const std::vector<int>& values);
  static std::vector<int> GetIntArray(std::string_view name);
  static void SetIntArray(LocalDataType name, const std::vector<int>& values);
  static std::vector<int> GetIntArray(LocalDataType name);
};
