#pragma once
// The level's pools of short-lived effects: bullet holes per gun, explosions, grenade
// bursts, pick-up bursts, the boss's wall-break burst, the burning ground under the player
// and the coins thrown out of destroyed cover. Everything is made once in InitFx; during
// play the Show operations only move, show and hide pooled objects through fixed cyclic
// cursors. On the lowest quality tier nothing is built and every Show does nothing (the
// wall-break sound still plays).

#include <array>
#include <map>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class FieldReader;
class GameObject;
class Transform;
}  // namespace engine
class CoinFx;
class ICoinReceiver;

class FxMananger : public engine::Component {
 public:
  static constexpr float kWallSeconds = 2.0f;

  const char* TypeName() const override { return "FxMananger"; }
  static void ReadFields(FxMananger& m, engine::FieldReader& reader);

  // Builds every pool for the current quality tier; once, during level set-up.
  void InitFx();

  void ShowHole(const engine::Vector3& pos, int gunId);  // the pool of gunId mod 1000
  void ShowExplorer(const engine::Vector3& pos);
  void ShowGrenade(const engine::Vector3& pos);
  // index: the health pack's content, 1 to 100 (25 a burst size).
  void ShowHp(const engine::Vector3& pos, const engine::Quaternion& rot, int index);
  void ShowHelmet(const engine::Vector3& pos, const engine::Quaternion& rot);
  // Stays on until HideFire.
  void ShowFire(const engine::Vector3& pos, const engine::Quaternion& rot);
  void HideFire();
  void ShowWall(const engine::Vector3& pos);
  // num0: the coin counter before this coin; num1: the coins it adds.
  void ShowCoin(const engine::Vector3& pos, int num0, int num1);

  std::map<int, std::vector<engine::GameObject*>> holeMap;  // by gun id
  std::vector<engine::GameObject*> explorer;
  std::vector<engine::GameObject*> grenade;
  std::array<engine::GameObject*, 4> hpObj{};  // health bursts by size; [3] is also the helmet burst
  engine::GameObject* wallObj = nullptr;
  std::vector<engine::GameObject*> coinObj;
  engine::GameObject* fireObj = nullptr;
  int explorerMax = 4;
  int explorerNow = 0;
  int grenadeMax = 4;
  int grenadeNow = 0;
  int coinMax = 4;
  int coinNow = 0;
  int holeMax = 10;
  int holeNow = 0;     // one cursor shared by every gun's hole pool
  bool isBan = false;  // effects are off on this quality tier

  // Where landed coins go (the in-game HUD registers itself); null drops them.
  ICoinReceiver* coinReceiver = nullptr;

 private:
  // n copies of a template under the projectile root, hidden; empty when it is missing.
  void Create(std::string_view path, int n, bool resetLocal, std::vector<engine::GameObject*>& out);
  engine::GameObject* CreateOne(std::string_view path);
  // Shows the pooled object at the cursor and advances the cursor.
  void ShowPooled(const std::vector<engine::GameObject*>& pool, int& cursor, const engine::Vector3& pos);
  void HideWall();

  bool built_ = false;
  std::vector<CoinFx*> coins_;  // the CoinFx of each coinObj
};
