/*
 * Draws one shop entry in one of three looks, owned, unlock by video or locked, and passes taps on
 * to the ShopMenu that holds it. SetItem chooses the look from the saved ownership, shows that
 * look's object, hides the other two and moves the single selection frame under the visible one.
 * ClickAction and AdAction change nothing here: they call the menu's SelectRole or SelectGun,
 * which in turn calls ShowSelect on the items of the page.
 */
#include "ui/menus/ShopItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "fx/AudioManager.h"
#include "progress/LocalDataManager.h"
#include "tables/CsvUtils.h"
#include "ui/menus/GunUpgradeItem.h"
#include "ui/menus/ShopMenu.h"

using _Scripts::CsvDataUtil::CsvUtils;

void ShopItem::ReadFields(ShopItem& s, engine::FieldReader& r) {
  int type = 0;
  r.Read("Type", type);
  s.Type = static_cast<E_ShopItemType>(type);
  if (r.Has("selectObj")) r.Ref("selectObj", s.selectObj);
  if (r.Has("equipObj")) r.Ref("equipObj", s.equipObj);
  if (r.Has("buttonObj")) r.Ref("buttonObj", s.buttonObj);
  if (r.Has("buttonTs")) r.Ref("buttonTs", s.buttonTs);
  if (r.Has("buttonImage")) r.Ref("buttonImage", s.buttonImage);
  if (r.Has("unlockObj")) r.Ref("unlockObj", s.unlockObj);
  if (r.Has("unlockImage")) r.Ref("unlockImage", s.unlockImage);
  if (r.Has("labelInfo")) r.Ref("labelInfo", s.labelInfo);
  if (r.Has("buttonAd")) r.Ref("buttonAd", s.buttonAd);
  if (r.Has("adImage")) r.Ref("adImage", s.adImage);
  if (r.Has("upgradeItem")) r.Ref("upgradeItem", s.upgradeItem);
}

void ShopItem::Show(engine::GameObject* obj, bool shown) {
  if (obj) obj->SetActive(shown);
}

// The frame's parent for an owned gun: buttonTs if the template sets it, otherwise the button
// object itself, or null when neither exists, in which case ShowSelect leaves the frame where it
// is.
engine::Transform* ShopItem::OwnedParent() const {
  if (buttonTs) return buttonTs;
  return buttonObj ? &buttonObj->transform() : nullptr;
}

// There is one frame per item, so it has to follow the look being shown; left under a hidden look
// it would not be seen. A null parent changes only its visibility.
void ShopItem::ShowSelect(bool shown, engine::Transform* parent) {
  if (!selectObj) return;
  if (parent && selectObj->transform().parent() != parent) selectObj->transform().SetParent(parent, false);
  selectObj->SetActive(shown);
}

// `now` is the id to mark as selected. Passing -1 clears the frame for a real id, and -2, used by
// Refresh, leaves it alone. Index and id are stored first because later taps and Refresh use them.
void ShopItem::SetItem(int index, int id, int now) {
  _index = index;
  itemId = id;
  if (!menu) menu = gameObject().GetComponentInParent<ShopMenu>(true);
  // -2 keeps the frame as it is (a refresh after a purchase).
  if (now != -2) Show(selectObj, id == now);
  if (Type == E_ShopItemType::Role) {
    const std::string icon = "shop_icon_ren" + std::to_string(id);
    const bool owned = LocalDataManager::IsHaveRole(id);
    Show(buttonObj, owned);
    Show(unlockObj, !owned);
    Show(buttonAd, false);
    if (owned) {
      if (buttonImage) buttonImage->SetSpriteName(icon);
      // Passing the frame's own state back moves it under the button without changing whether it
      // is shown.
      if (buttonObj) ShowSelect(selectObj && selectObj->activeSelf(), &buttonObj->transform());
    } else if (unlockImage) {
      unlockImage->SetSpriteName(icon);
    }
    // Characters have no video look and no upgrade panel, so the gun branches below must not run
    // for them.
    return;
  }
  const std::string icon = "gun" + std::to_string(id) + "_s";
  // Read after the frame was updated for `now`, then handed to ShowSelect in whichever branch
  // runs, so the frame changes parent but keeps its visibility.
  const bool selected = selectObj && selectObj->activeSelf();
  // The upgrade panel belongs to an owned gun only.
  if (upgradeItem) upgradeItem->gameObject().SetActive(LocalDataManager::IsHaveGun(id));
  if (LocalDataManager::IsHaveGun(id)) {
    Show(buttonObj, true);
    Show(unlockObj, false);
    Show(buttonAd, false);
    if (buttonImage) buttonImage->SetSpriteName(icon);
    ShowSelect(selected, OwnedParent());
    if (Type == E_ShopItemType::LevelGun && upgradeItem) upgradeItem->Init(id, -1);
  } else if (CsvUtils::isGunPass(id)) {
    Show(buttonAd, true);
    Show(buttonObj, false);
    Show(unlockObj, false);
    if (adImage) adImage->SetSpriteName(icon);
    if (buttonAd) ShowSelect(selected, &buttonAd->transform());
  } else {
    Show(unlockObj, true);
    Show(buttonObj, false);
    Show(buttonAd, false);
    if (unlockImage) unlockImage->SetSpriteName(icon);
    if (unlockObj) ShowSelect(selected, &unlockObj->transform());
    // A result of -1 means no level gives this gun. A result of 12 makes the label "Level 12".
    const int level = CsvUtils::IsLevelReward(id);
    if (labelInfo) labelInfo->SetText(level != -1 ? "Level " + std::to_string(level) : std::string("Unlock as play"));
  }
}

// Taps are ignored while the random unlock runs, since a new selection would disturb its moving
// highlight. The same holds for AdAction.
void ShopItem::ClickAction() {
  if (!menu || menu->isRandom) return;
  if (AudioManager::Instance) AudioManager::Instance->PlaySound(SoundIds::Ui_button);
  switch (Type) {
    case E_ShopItemType::Role:
      // A locked character is won, never picked.
      if (LocalDataManager::IsHaveRole(itemId)) menu->SelectRole(_index, itemId);
      break;
    case E_ShopItemType::BaseGun:
      menu->SelectGun(_index, itemId, true);
      break;
    case E_ShopItemType::LevelGun:
      menu->SelectGun(_index, itemId, false);
      break;
  }
}

// Starts no video itself: it puts the gun on the stage, and the menu's middle button then offers
// the video. Asking to equip a base gun here is harmless to the saved choice, as SelectGun equips
// only owned guns.
void ShopItem::AdAction() {
  if (!menu || menu->isRandom) return;
  if (AudioManager::Instance) AudioManager::Instance->PlaySound(SoundIds::Ui_button);
  menu->SelectGun(_index, itemId, Type == E_ShopItemType::BaseGun);
}
