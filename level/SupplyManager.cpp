/*
 * Keeps the player's four gun slots through a level, turns a picked supply into its effect and
 * halts play while an offer is open. Init must come first, since it puts the saved gun in slot 0
 * and points nowNum at the first pick slot. OpenSupply stops play and hands over to the dialog
 * hook, Selet applies what was chosen, and CloseSupply resumes play and releases a held boss wave.
 * Update refills spent supply guns in the same slot arrays that Selet fills.
 */
#include "level/SupplyManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "level/GameManager.h"
#include "level/ModeStateHooks.h"
#include "level/ModeStateManager.h"
#include "level/SupplyManagerHooks.h"
#include "player/Player.h"
#include "player/PlayerHud.h"
#include "progress/LocalDataManager.h"
#include "tables/CsvUtils.h"
#include "util/HelpUtil.h"

using _Scripts::CsvData::Supply;
using _Scripts::CsvDataUtil::CsvUtils;

namespace {

enum SupplyType { kGun = 1, kHealth = 2, kProtection = 3, kCoins = 4 };

constexpr int kRichMoney = 500;  // above this the coin supply leans to its small amount

}  // namespace

// With r in 0 to 99, savings up to and including 500 give 50 coins for 1 draw in 100, 75 for 19
// and 100 for 80; above 500 the shares of 50 and 100 swap.
int SupplyManager::CoinAmount(int r, int money) {
  if (money <= kRichMoney) return r == 0 ? 50 : r <= 19 ? 75 : 100;
  return r <= 79 ? 50 : r <= 98 ? 75 : 100;
}

void SupplyManager::Init() {
  nowNum = 1;
  gunArry = {LocalDataManager::GetLocalData(LocalDataType::GunId, 0), -1, -1, -1};
  bulletNum.fill(0);
  gunTime.fill(0);
  ans.fill(kNoSupply);
  isSupplyOpen_ = false;
  // Room for an offer drawn from the whole table, so drawing one during play allocates nothing.
  const size_t rows = CsvUtils::GetSupplyIndex().size();
  offerRows_.reserve(rows);
  hash.reserve(rows);
  baseGunHash.reserve(rows);
  levelGunHash.reserve(rows);
}

int SupplyManager::GetBulletNum(int gunId) {
  return CsvUtils::GetBulletNum(gunId, LocalDataManager::GetGunLevel(gunId));
}

bool SupplyManager::CanAddGun(int gunId) const {
  if (!LocalDataManager::IsHaveGun(gunId)) return false;
  if (std::find(gunArry.begin(), gunArry.end(), gunId) != gunArry.end()) return false;
  // The search starts at slot 1, so the saved gun in slot 0 does not block a different base gun,
  // while a base gun already picked does.
  if (HelpUtil::IsBaseGun(gunId))
    for (int slot = 1; slot < gunLen; ++slot)
      if (gunArry[slot] != -1 && HelpUtil::IsBaseGun(gunArry[slot])) return false;
  return true;
}

// ---------------------------------------------------------------- picks

int SupplyManager::Selet(int supplyId) { return Selet(CsvUtils::GetSupply(supplyId)); }

int SupplyManager::Selet(const Supply* supply) {
  if (!supply) return 0;
  GameManager* gm = GameManager::Instance;
  Player* player = gm ? gm->player : nullptr;
  switch (supply->type) {
    case kGun: {
      // The offer never holds more guns than free slots; a pick beyond them is dropped
      // rather than written past the last slot.
      if (nowNum < 1 || nowNum >= gunLen) return 0;
      const int gun = supply->content;
      gunArry[nowNum] = gun;
      bulletNum[nowNum] = HelpUtil::IsBaseGun(gun) ? 0 : GetBulletNum(gun);
      gunTime[nowNum] = 0;
      if (player) player->AddSupply(gun);
      if (auto& show = SupplyManagerHooks::Of(world()).showGameItem) show(nowNum, gun);
      nowNum += 1;
      return 0;
    }
    case kHealth:
      // Multiplied before dividing, as content / 100 alone would round down to 0: content 30 with
      // hpMax 250 heals 30 * 250 / 100 = 75, capped at hpMax.
      if (player && gm->hpMax > 0) player->hp = std::min(player->hp + supply->content * gm->hpMax / 100, gm->hpMax);
      return 0;
    case kProtection: {
      const int piece = supply->content - 1;  // 0 helmet, 1 armour
      if (!player || piece < 0 || piece >= static_cast<int>(player->helmetNum.size())) return 0;
      player->helmetIndex = piece;
      player->helmetNum[piece] = supply->content;
      PlayerHud::Call(PlayerHud::Of(world()).showHelmet);
      return 0;
    }
    case kCoins: {
      const int r = world().random().Range(0, 100);
      const int coins = CoinAmount(r, LocalDataManager::GetLocalData(LocalDataType::Money, 0));
      // The coins go to the level's moneyNum; the saved Money is only read, to choose the amount.
      if (gm) gm->moneyNum += coins;
      return coins;
    }
    default:
      return 0;
  }
}

// ---------------------------------------------------------------- recharge

void SupplyManager::Update() {
  const float dt = world().time().deltaTime;
  for (int slot = 1; slot < gunLen; ++slot) {
    const int gun = gunArry[slot];
    // Selet gives a base gun a bullet count of 0, so without the base gun test it would look spent
    // here.
    if (gun == -1 || HelpUtil::IsBaseGun(gun) || bulletNum[slot] != 0) continue;
    gunTime[slot] -= dt;
    if (gunTime[slot] < 0) bulletNum[slot] = GetBulletNum(gun);
  }
}

// ---------------------------------------------------------------- the pause

void SupplyManager::OpenSupply() {
  GameManager* gm = GameManager::Instance;
  if (gm) gm->isGameStart = false;
  // Set before the hook runs, so a dialog that closes at once still gets past the guard in
  // CloseSupply.
  isSupplyOpen_ = true;
  auto& show = SupplyManagerHooks::Of(world()).showDialogSupply;
  if (show) {
    show(*this);
  } else {
    CloseSupply();  // nothing can show the offer: no reason to hold the level
  }
}

void SupplyManager::CloseSupply() {
  // A second close does nothing, so play is not resumed twice and the crate's hiding is not
  // scheduled again.
  if (!isSupplyOpen_) return;
  isSupplyOpen_ = false;
  GameManager* gm = GameManager::Instance;
  if (!gm) return;
  gm->isGameStart = true;
  Invoke(&SupplyManager::HideCrate, kHideCrateDelay);
  if (gm->modeManager) gm->modeManager->EndSupply();
  if (gm->player) gm->player->ShowHpProgress();
  if (auto& refresh = ModeStateHooks::Of(world()).refreshMenu) refresh();
}

void SupplyManager::HideCrate() {
  if (GameManager* gm = GameManager::Instance) gm->HideSupply();
}
