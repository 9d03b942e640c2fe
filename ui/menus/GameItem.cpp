/*
 * Draws one weapon slot and turns a tap into a change of gun. Show binds the slot to a gun; from
 * then on Update, while a game runs, reads bullets and reload time from SupplyManager and the gun
 * in hand from GameManager, so the slot keeps no copy of them. _id is the slot number and indexes
 * the supply tables, while _gudId is the gun shown there; the two must not be mixed up.
 */
#include "ui/menus/GameItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "level/GameManager.h"
#include "level/SupplyManager.h"
#include "player/Player.h"
#include "tables/CsvUtils.h"
#include "ui/menus/DialogFlow.h"
#include "ui/menus/GunUpgradeItem.h"
#include "util/HelpUtil.h"

using _Scripts::CsvDataUtil::CsvUtils;

void GameItem::ReadFields(GameItem& g, engine::FieldReader& r) {
  if (r.Has("label")) r.Ref("label", g.label);
  if (r.Has("upgradeItem")) r.Ref("upgradeItem", g.upgradeItem);
  if (r.Has("bgNormal")) r.Ref("bgNormal", g.bgNormal);
  if (r.Has("bgSelect")) r.Ref("bgSelect", g.bgSelect);
  if (r.Has("gunImg")) r.Ref("gunImg", g.gunImg);
  if (r.Has("NoObj")) r.Ref("NoObj", g.NoObj);
  if (r.Has("YesObj")) r.Ref("YesObj", g.YesObj);
  if (r.Has("coolBg")) r.Ref("coolBg", g.coolBg);
  r.Read("_id", g._id);
}

void GameItem::Show(int gunId) {
  _gudId = gunId;
  const auto* gun = CsvUtils::GetGun(gunId);
  // Update divides by coolMax, so a gun that is missing from the table or has no cooling time gets
  // 1.
  coolMax = gun && gun->coolingTime > 0 ? static_cast<float>(gun->coolingTime) : 1;
  if (gunImg) gunImg->SetSprite("new", "gun" + std::to_string(gunId) + "_s");
  if (coolBg) coolBg->gameObject().SetActive(false);
  if (label) label->SetText(" " + std::to_string(gunId));
  if (upgradeItem) upgradeItem->Init(gunId, _id);
  isNormalGun = HelpUtil::IsBaseGun(gunId);
  gameObject().SetActive(true);
  DialogFlow::SetActive(YesObj, true);
  DialogFlow::SetActive(NoObj, false);
}

void GameItem::ShowNoObj() {
  gameObject().SetActive(true);
  DialogFlow::SetActive(YesObj, false);
  DialogFlow::SetActive(NoObj, true);
}

void GameItem::ShowNormal() {
  // Update comes here or to ShowSelet again and again, so the objects are touched only when their
  // state differs.
  if (bgSelect && bgSelect->activeSelf()) bgSelect->SetActive(false);
  if (bgNormal && !bgNormal->activeSelf()) bgNormal->SetActive(true);
}

void GameItem::ShowSelet() {
  if (bgSelect && !bgSelect->activeSelf()) bgSelect->SetActive(true);
  if (bgNormal && bgNormal->activeSelf()) bgNormal->SetActive(false);
}

// Reads the highlight, not the gun in hand, so it follows a change of gun only after the next
// Update.
bool GameItem::IsSelected() const { return bgSelect && bgSelect->activeSelf(); }

void GameItem::Update() {
  GameManager* gm = GameManager::Instance;
  // _gudId stays -1 until Show has run, so a slot that was never filled is passed over.
  if (!gm || !gm->isGameStart || _gudId < 0) return;
  SupplyManager* supply = gm->supplyManager;
  if (!isNormalGun && supply && _id >= 0 && _id < static_cast<int>(supply->bulletNum.size())) {
    const int left = supply->bulletNum[static_cast<size_t>(_id)];
    if (upgradeItem && upgradeItem->labelBullet) upgradeItem->labelBullet->SetText(std::to_string(left) + "<sprite=1>");
    if (coolBg) {
      // With a coolMax of 8 and 2 still to run, the ring is a quarter full.
      coolBg->gameObject().SetActive(left <= 0);
      // The slot keeps the reload time still to run: the dark ring shrinks away as it runs down.
      if (left <= 0) coolBg->SetFillAmount(supply->gunTime[static_cast<size_t>(_id)] / coolMax);
    }
  }
  if (gm->gunId == _gudId)
    ShowSelet();
  else
    ShowNormal();
}

void GameItem::Select() {
  GameManager* gm = GameManager::Instance;
  if (!gm || !gm->isGameStart || !gm->player) return;
  if (!isNormalGun && gm->supplyManager && _id >= 0 && gm->supplyManager->bulletNum[static_cast<size_t>(_id)] <= 0)
    return;  // a spent supply gun waits for its reload
  // ChangeGun gets the slot number, not the gun id.
  gm->player->ChangeGun(_id);
}
