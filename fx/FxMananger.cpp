/*
 * InitFx builds the pools hidden, and the Show methods later reuse those objects without creating
 * new ones. Holes, explosions and grenades go through ShowPooled, which moves the object at the
 * cursor, shows it and steps on, so a burst still visible can be taken over once the pool has gone
 * round. Coins step through their own list because CoinFx sets its own position and flight. InitFx
 * sets isBan, which the Show methods test, so it has to run before them.
 */
#include "fx/FxMananger.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "fx/AudioManager.h"
#include "fx/BulletHole.h"
#include "fx/CoinFx.h"
#include "host/QualityManager.h"
#include "level/GameManager.h"
#include "tables/CsvUtils.h"

using _Scripts::CsvDataUtil::CsvUtils;

namespace {

// A BulletHole hides its object by timer; an object without one stays active until other code
// hides it.
void ShowBurst(engine::GameObject* obj) {
  if (!obj) return;
  if (auto* hole = obj->GetComponent<BulletHole>()) {
    hole->Show();
  } else {
    obj->SetActive(true);
  }
}

}  // namespace

// Goes through a one-element list, so a missing template or a failed copy comes back as null.
engine::GameObject* FxMananger::CreateOne(std::string_view path) {
  std::vector<engine::GameObject*> one;
  Create(path, 1, false, one);
  return one.empty() ? nullptr : one.front();
}

void FxMananger::Create(std::string_view path, int n, bool resetLocal, std::vector<engine::GameObject*>& out) {
  engine::GameObject* tmpl = world().Service<engine::Resources>().LoadTemplate(path);
  if (!tmpl) {
    engine::Log::Error("FxMananger: no effect template " + std::string(path));
    return;
  }
  engine::Transform* root = GameManager::Instance ? GameManager::Instance->projectileRoot : nullptr;
  for (int i = 0; i < n; ++i) {
    engine::GameObject* obj = engine::Instantiate(*tmpl, root);
    // Copies made before a failure stay in out, so a pool can be shorter than asked for.
    if (!obj) return;
    if (resetLocal) {
      obj->transform().SetLocalPosition({0, 0, 0});
      obj->transform().SetLocalScale({1, 1, 1});
    }
    obj->SetActive(false);
    out.push_back(obj);
  }
}

void FxMananger::InitFx() {
  // The quality tier is read again on each call, while built_ keeps a second call from making the
  // pools twice.
  isBan = !QualityManager::isShowFx();
  if (isBan || built_) return;
  built_ = true;

  for (int id : CsvUtils::GetGunIndex()) {
    const auto* gun = CsvUtils::GetGun(id);
    if (!gun || gun->type == 7 || gun->type == 8) continue;  // rockets and grenades leave no holes
    // The entry exists even if its template is missing; ShowPooled then returns on the empty pool.
    std::vector<engine::GameObject*>& pool = holeMap[id];
    Create("Fx/Fx_Hole" + std::to_string(id), holeMax, true, pool);
  }
  Create("Fx/Fx_Explorer", explorerMax, true, explorer);
  Create("Fx/Fx_Shoulei", grenadeMax, true, grenade);
  for (int i = 0; i < 4; ++i) hpObj[i] = CreateOne("Fx/Fx_hp_" + std::to_string(i));
  wallObj = CreateOne("Fx/Fx_Wall");
  Create("Fx/Fx_coin", coinMax, false, coinObj);
  for (engine::GameObject* obj : coinObj) {
    CoinFx* coin = obj->GetComponent<CoinFx>();
    if (coin) coin->manager = this;
    // Null is kept for a coin without a CoinFx, so coins_ matches coinObj index for index.
    coins_.push_back(coin);
  }
  fireObj = CreateOne("Fx/Fx_PlayerFire");
}

void FxMananger::ShowPooled(const std::vector<engine::GameObject*>& pool, int& cursor, const engine::Vector3& pos) {
  if (pool.empty()) return;
  // holeNow is shared by pools that may differ in length: a cursor of 9 on a pool of 6 starts
  // again at 0.
  if (cursor >= static_cast<int>(pool.size())) cursor = 0;
  engine::GameObject* obj = pool[cursor];
  obj->transform().SetPosition(pos);
  ShowBurst(obj);
  ++cursor;
  if (cursor >= static_cast<int>(pool.size())) cursor = 0;
}

void FxMananger::ShowHole(const engine::Vector3& pos, int gunId) {
  if (isBan) return;
  // Callers pass bullet ids (1000 + gun id); guns without holes have no pool.
  auto it = holeMap.find(gunId % 1000);
  // Ids 1003 and 3 both look up pool 3.
  if (it == holeMap.end()) return;
  ShowPooled(it->second, holeNow, pos);
}

void FxMananger::ShowExplorer(const engine::Vector3& pos) {
  if (!isBan) ShowPooled(explorer, explorerNow, pos);
}

void FxMananger::ShowGrenade(const engine::Vector3& pos) {
  if (!isBan) ShowPooled(grenade, grenadeNow, pos);
}

void FxMananger::ShowHp(const engine::Vector3& pos, const engine::Quaternion& rot, int index) {
  if (isBan) return;
  // Integer division cuts toward zero: 25 gives 24 / 25 = 0, 26 gives 1 and 100 gives 3. An index
  // of 0 also lands in slot 0, while 101 gives 4 and is rejected.
  const int slot = (index - 1) / 25;  // 1-25, 26-50, 51-75, 76-100
  if (slot < 0 || slot >= static_cast<int>(hpObj.size()) || !hpObj[slot]) return;
  hpObj[slot]->transform().SetPositionAndRotation(pos, rot);
  ShowBurst(hpObj[slot]);
}

void FxMananger::ShowHelmet(const engine::Vector3& pos, const engine::Quaternion& rot) {
  if (isBan || !hpObj[3]) return;
  hpObj[3]->transform().SetPositionAndRotation(pos, rot);
  ShowBurst(hpObj[3]);
}

void FxMananger::ShowFire(const engine::Vector3& pos, const engine::Quaternion& rot) {
  if (isBan || !fireObj) return;
  fireObj->transform().SetPositionAndRotation(pos, rot);
  fireObj->SetActive(true);
}

void FxMananger::HideFire() {
  if (!isBan && fireObj) fireObj->SetActive(false);
}

void FxMananger::ShowWall(const engine::Vector3& pos) {
  if (AudioManager::Instance) AudioManager::Instance->PlaySound(SoundIds::Game_bomb);
  if (isBan || !wallObj) return;
  wallObj->transform().SetPosition(pos);
  wallObj->SetActive(true);
  Invoke(&FxMananger::HideWall, kWallSeconds);
}

void FxMananger::HideWall() {
  if (wallObj) wallObj->SetActive(false);
}

void FxMananger::ShowCoin(const engine::Vector3& pos, int num0, int num1) {
  if (isBan || coins_.empty()) return;
  if (coinNow >= static_cast<int>(coins_.size())) coinNow = 0;
  // A null entry still uses up its turn, so the cursor moves on to the next coin.
  if (CoinFx* coin = coins_[coinNow]) coin->Show(pos, num0, num1);
  ++coinNow;
  if (coinNow >= static_cast<int>(coins_.size())) coinNow = 0;
}

// The sizes take effect only if read before InitFx, which builds the pools once.
void FxMananger::ReadFields(FxMananger& m, engine::FieldReader& reader) {
  reader.Read("explorerMax", m.explorerMax);
  reader.Read("grenadeMax", m.grenadeMax);
  reader.Read("coinMax", m.coinMax);
  reader.Read("holeMax", m.holeMax);
}
