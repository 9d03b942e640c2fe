/*
 * Drives one gun's upgrade panel from the saved gun level and the saved coins. Init ties the panel
 * to a gun and to the shop or a HUD slot, and each refresh first hides the variable parts and then
 * turns on those that fit the current state. The coin button and the video button both end in
 * LevelUp followed by UpdateUpgradeButton, so the panel is redrawn from the stored values. Level
 * and money are read afresh each time rather than kept here.
 */
#include "ui/menus/GunUpgradeItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/RichText.h"
#include "fx/AudioManager.h"
#include "host/Platform.h"
#include "progress/LocalDataManager.h"
#include "tables/CsvUtils.h"
#include "ui/ShellManager.h"
#include "ui/menus/ShopMenu.h"
#include "util/HelpUtil.h"

using _Scripts::CsvDataUtil::CsvUtils;

namespace {
// These helpers accept null because every reference of the panel is optional: ReadFields leaves a
// field that the data lacks at nullptr.
void Show(engine::GameObject* obj, bool shown) {
  if (obj) obj->SetActive(shown);
}
void Write(engine::ui::RichText* label, const std::string& text) {
  if (label) label->SetText(text);
}
bool Shown(const engine::GameObject* obj) { return obj && obj->activeSelf(); }
int Money() { return LocalDataManager::GetLocalData(LocalDataType::Money, 0); }
}  // namespace

void GunUpgradeItem::ReadFields(GunUpgradeItem& g, engine::FieldReader& r) {
  if (r.Has("labelBullet")) r.Ref("labelBullet", g.labelBullet);
  if (r.Has("labelInfo")) r.Ref("labelInfo", g.labelInfo);
  if (r.Has("bulletUpgrade")) r.Ref("bulletUpgrade", g.bulletUpgrade);
  if (r.Has("labelBulletUpgrade")) r.Ref("labelBulletUpgrade", g.labelBulletUpgrade);
  if (r.Has("buttonUpgrade")) r.Ref("buttonUpgrade", g.buttonUpgrade);
  if (r.Has("labelPrice")) r.Ref("labelPrice", g.labelPrice);
  if (r.Has("buttonNoMoney")) r.Ref("buttonNoMoney", g.buttonNoMoney);
  if (r.Has("labelNoMoneyPrice")) r.Ref("labelNoMoneyPrice", g.labelNoMoneyPrice);
  if (r.Has("buttonAd")) r.Ref("buttonAd", g.buttonAd);
  if (r.Has("buttonUpgradeNew")) r.Ref("buttonUpgradeNew", g.buttonUpgradeNew);
  if (r.Has("labelPriceNew")) r.Ref("labelPriceNew", g.labelPriceNew);
  if (r.Has("buttonNoMoneyNew")) r.Ref("buttonNoMoneyNew", g.buttonNoMoneyNew);
  if (r.Has("labelNoMoneyPriceNew")) r.Ref("labelNoMoneyPriceNew", g.labelNoMoneyPriceNew);
  if (r.Has("buttonAdNew")) r.Ref("buttonAdNew", g.buttonAdNew);
  if (r.Has("bulletObj")) r.Ref("bulletObj", g.bulletObj);
  if (r.Has("fxObj")) r.Ref("fxObj", g.fxObj);
}

// Decides between the plain and the "New" buttons. Outside the shop the answer is true without
// regard to the preview. In the shop, the menu is sought among the parents first and then through
// the shell; if neither gives one, the answer is false and the "New" set is used.
bool GunUpgradeItem::IsShownGun() const {
  ShopMenu* shop = gameObject().GetComponentInParent<ShopMenu>(true);
  if (!shop && ShellManager::Instance)
    shop = dynamic_cast<ShopMenu*>(ShellManager::Instance->GetMenu(E_MenuType::ShopMenu));
  return !isInShop || (shop && shop->GetNowShowGunId() == _gudId);
}

// Clears the parts that depend on level and money. The "New" buttons are touched only in the shop,
// so isInShop must be set before this runs. The magazine label and the upgrade effect are left
// alone.
void GunUpgradeItem::HideAll() {
  for (engine::GameObject* o : {bulletUpgrade, buttonUpgrade, buttonNoMoney, buttonAd}) Show(o, false);
  if (labelInfo) Show(&labelInfo->gameObject(), false);
  if (isInShop)
    for (engine::GameObject* o : {buttonUpgradeNew, buttonNoMoneyNew, buttonAdNew}) Show(o, false);
}

// The count comes from the table for the saved level, so it has to be written again after each
// upgrade.
void GunUpgradeItem::ShowBullets() {
  Write(labelBullet,
        std::to_string(CsvUtils::GetBulletNum(_gudId, LocalDataManager::GetGunLevel(_gudId))) + "<sprite=0>");
}

void GunUpgradeItem::Init(int gunId, int id) {
  _gudId = gunId;
  isInShop = id == -1;
  isInit = true;
  // Runs after isInShop is set, since HideAll reads it to know whether the "New" buttons need
  // hiding too.
  HideAll();
  Show(fxObj, false);
  // Base guns show bulletObj in place of a count and return here, before any price is looked up.
  if (HelpUtil::IsBaseGun(gunId)) {
    Show(bulletObj, true);
    if (labelBullet) Show(&labelBullet->gameObject(), false);
    return;
  }
  if (isInShop) {
    if (labelBullet) Show(&labelBullet->gameObject(), true);
    ShowBullets();
    UpdateUpgradeButton();
    return;
  }
  // A supply gun in a HUD slot shows what is left in it; its refill is the HUD's business.
  Show(bulletObj, false);
  if (labelBullet) Show(&labelBullet->gameObject(), true);
}

// upgradeCost holds one price per step, so its size is also the highest level. With five prices,
// levels 0 to 4 can still be raised and level 5 cannot.
bool GunUpgradeItem::CanUpgrade() const {
  const auto* gun = CsvUtils::GetGun(_gudId);
  return gun && !HelpUtil::IsBaseGun(_gudId) &&
         LocalDataManager::GetGunLevel(_gudId) < static_cast<int>(gun->upgradeCost.size());
}

void GunUpgradeItem::UpdateUpgradeButton() {
  // Before Init there is no gun to look up, so an early refresh leaves the panel untouched.
  if (!isInit) return;
  HideAll();
  if (isInShop) ShowBullets();
  const auto* gun = CsvUtils::GetGun(_gudId);
  if (!gun) return;
  const int level = LocalDataManager::GetGunLevel(_gudId);
  // This test also guards the index below: past it, level is a valid position in upgradeCost.
  if (level >= static_cast<int>(gun->upgradeCost.size())) {
    Write(labelInfo, "MAX LEVEL");
    if (labelInfo) Show(&labelInfo->gameObject(), true);
    return;
  }
  const int cost = gun->upgradeCost[static_cast<size_t>(level)];
  const bool plain = IsShownGun();
  // Having exactly the price is enough: at a cost of 300, 299 coins show the no-money button and
  // 300 show the upgrade button.
  if (Money() < cost) {
    Show(plain ? buttonNoMoney : buttonNoMoneyNew, true);
    Write(plain ? labelNoMoneyPrice : labelNoMoneyPriceNew, std::to_string(cost));
    return;
  }
  Show(bulletUpgrade, true);
  // The gain list is a separate table column with its own length, so it is checked on its own
  // before indexing.
  if (level < static_cast<int>(gun->addBulletNum.size()))
    Write(labelBulletUpgrade, "+" + std::to_string(gun->addBulletNum[static_cast<size_t>(level)]));
  Show(plain ? buttonUpgrade : buttonUpgradeNew, true);
  Write(plain ? labelPrice : labelPriceNew, std::to_string(cost));
}

// Offers the next level for a video, whatever the coins are. A gun already at its top level gets
// the ordinary refresh instead, which shows the "MAX LEVEL" text.
void GunUpgradeItem::AdUpdate() {
  if (!CanUpgrade()) return UpdateUpgradeButton();
  HideAll();
  if (isInShop) ShowBullets();
  const auto* gun = CsvUtils::GetGun(_gudId);
  const int level = LocalDataManager::GetGunLevel(_gudId);
  Show(bulletUpgrade, true);
  if (gun && level < static_cast<int>(gun->addBulletNum.size()))
    Write(labelBulletUpgrade, "+" + std::to_string(gun->addBulletNum[static_cast<size_t>(level)]));
  Show(IsShownGun() ? buttonAd : buttonAdNew, true);
}

// Looks at each button's own active flag, and a missing button counts as not shown.
bool GunUpgradeItem::IsAdShown() const { return Shown(buttonAd) || Shown(buttonAdNew); }

// Raises the saved level by one, for coins or for a watched video. The level limit is checked
// again in both cases and the coins only when paying, so a button that is out of date cannot go
// past either. At level 2 with a price of 500 and 700 coins, it stores level 3 and 200 coins.
void GunUpgradeItem::LevelUp(bool paid) {
  const auto* gun = CsvUtils::GetGun(_gudId);
  if (!gun) return;
  const int level = LocalDataManager::GetGunLevel(_gudId);
  if (level >= static_cast<int>(gun->upgradeCost.size())) return;
  const int cost = gun->upgradeCost[static_cast<size_t>(level)];
  if (paid && Money() < cost) return;
  fxTime = kFxTime;
  // Switching off and then on gives a fresh activation even while the effect of the previous
  // upgrade is still showing.
  Show(fxObj, false);
  Show(fxObj, true);
  const std::string value = "level:" + std::to_string(level + 1);
  const std::string id = std::to_string(_gudId);
  if (paid) {
    Platform::FlurryLogEventMap(FlurryTitle::Gun, FlurryEvent::Gun + id, value);
    Platform::FlurryLogEventMap(FlurryTitle::Coin, FlurryEvent::Coin + "_" + id, value);
    if (AudioManager::Instance) AudioManager::Instance->PlaySound(SoundIds::Ui_upgrade);
    // Both values go to the store before anything else can read them.
    LocalDataManager::SetGunLevel(_gudId, level + 1);
    LocalDataManager::SetLocalData(LocalDataType::Money, Money() - cost);
  } else {
    Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdSuccess, FlurryEvent::VideoAds6);
    Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdSuccess, FlurryEvent::VideoSum);
    Platform::FlurryLogEventMap(FlurryTitle::Gun, FlurryEvent::Gun + id, value);
    LocalDataManager::SetGunLevel(_gudId, level + 1);
  }
}

// The refresh runs even when LevelUp refused, which brings an outdated button back in line with
// the stored values.
void GunUpgradeItem::UpgadeAction() {
  LevelUp(true);
  UpdateUpgradeButton();
}

void GunUpgradeItem::AdAction() {
  if (AudioManager::Instance) AudioManager::Instance->PlaySound(SoundIds::Ui_button);
  // The level rises only when this callback runs. Its refresh also takes the video button down,
  // because UpdateUpgradeButton hides everything and then shows only the coin states.
  auto reward = [this] {
    LevelUp(false);
    UpdateUpgradeButton();
  };
  if (HelpUtil::IsTestPlatform()) return reward();
  // With no video ready nothing changes, and the offer stays on screen.
  if (!Platform::IsVideoAdsReady()) return;
  Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdShow, FlurryEvent::VideoAds6);
  Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdShow, FlurryEvent::VideoSum);
  Platform::ShowVideoAds(reward);
}

// Counts the effect down and hides it once, in the frame where the time reaches zero; at zero or
// below the timer is idle.
void GunUpgradeItem::Update() {
  if (fxTime <= 0) return;
  fxTime -= world().time().deltaTime;
  if (fxTime <= 0) Show(fxObj, false);
}
