// The shop's three buttons (coins for a video, a random character for coins, the shown gun
// for a video) and the highlight run of the random unlock.

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "fx/AudioManager.h"
#include "host/Platform.h"
#include "progress/LocalDataManager.h"
#include "tables/CsvUtils.h"
#include "ui/ShellManager.h"
#include "ui/UICenterOnChild.h"
#include "ui/UIUtils.h"
#include "ui/menus/GroupItem.h"
#include "ui/menus/ShopItem.h"
#include "ui/menus/ShopMenu.h"
#include "ui/menus/TopMenu.h"
#include "util/HelpUtil.h"

using _Scripts::CsvDataUtil::CsvUtils;

namespace {
void Show(engine::GameObject* obj, bool shown) {
  if (obj) obj->SetActive(shown);
}
int Money() { return LocalDataManager::GetLocalData(LocalDataType::Money, 0); }
void Sound(SoundIds id) {
  if (AudioManager::Instance) AudioManager::Instance->PlaySound(id);
}
// On the test platform a video counts as ready, matching the handlers below, which give the reward
// there without playing one.
bool VideoReady() { return HelpUtil::IsTestPlatform() || Platform::IsVideoAdsReady(); }
}  // namespace

// Turns a page and has nothing to do with the left coin button, which is handled by AdAction.
// Paging is blocked during the random unlock for the same reason as a tab change.
void ShopMenu::LeftAction() {
  if (isRandom) return;
  Sound(SoundIds::Ui_button);
  if (UICenterOnChild* c = center[static_cast<size_t>(currentIndex)]) c->ToLeft();
}

void ShopMenu::RightAction() {
  if (isRandom) return;
  Sound(SoundIds::Ui_button);
  if (UICenterOnChild* c = center[static_cast<size_t>(currentIndex)]) c->ToRight();
}

// ---------------------------------------------------------------- left: coins for a video

void ShopMenu::UpdateLeftButton() {
  if (currentIndex == 1) {
    Show(buttonWhiteLeft, false);
    Show(buttonGrayLeft, false);
    return;
  }
  const bool ready = VideoReady();
  Show(buttonWhiteLeft, ready);
  Show(buttonGrayLeft, !ready);
  // Tab 0 keeps the template position, leaving room for the character button on the right. Tab 2
  // has no such button, so x becomes 0: a template position of (-200, -300, 0) turns into (0,
  // -300, 0).
  const engine::Vector3 at = currentIndex == 0 ? addMoneyPos : engine::Vector3{0, addMoneyPos.y, addMoneyPos.z};
  for (engine::GameObject* b : {buttonWhiteLeft, buttonGrayLeft})
    if (b) b->transform().SetLocalPosition(at);
}

// Coins are paid only from the success callback, or at once on the test platform. The callback
// holds this menu's pointer, so the menu must still exist when the video ends.
void ShopMenu::AdAction() {
  if (isRandom) return;
  Sound(SoundIds::Ui_button);
  if (HelpUtil::IsTestPlatform()) return GiveVideoCoins();
  if (!Platform::IsVideoAdsReady()) return Platform::ToastLong("NO INTERNET CONNECTION");
  Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdShow, FlurryEvent::VideoAds1);
  Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdShow, FlurryEvent::VideoSum);
  Platform::ShowVideoAds([this] {
    Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdSuccess, FlurryEvent::VideoAds1);
    Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdSuccess, FlurryEvent::VideoSum);
    GiveVideoCoins();
  });
}

void ShopMenu::GiveVideoCoins() {
  // Read before the save, because ShowCoin needs the amount from which the label starts counting.
  const int old = Money();
  // The coins are saved first; the fly only counts the label up to them.
  LocalDataManager::SetLocalData(LocalDataType::Money, old + HelpUtil::addCoinNum);
  ShellManager* shell = ShellManager::Instance;
  if (shell) {
    // Holds the top bar's own money display for two seconds, so it does not jump to the saved sum
    // while the coins are flying. OnExit lifts the hold as well.
    shell->stopUpdateMoney = true;
    stopMoneyTime_ = 2;
    auto* top = dynamic_cast<TopMenu*>(shell->GetMenu(E_MenuType::TopMenu));
    engine::GameObject* from = buttonWhiteLeft ? buttonWhiteLeft : &gameObject();
    if (shell->utils && top)
      shell->utils->ShowCoin(from->transform(), old, HelpUtil::addCoinNum, top->label, top->coinImage, false);
  }
  // The new sum may now reach the price of a random character.
  UpdateRightButton();
}

// ---------------------------------------------------------------- right: a random character

bool ShopMenu::PageHasLockedRole() const {
  if (currentIndex != 0) return false;
  return std::any_of(indexList.begin(), indexList.end(),
                     [](int id) { return id > 0 && !LocalDataManager::IsHaveRole(id); });
}

void ShopMenu::UpdateRightButton() {
  if (currentIndex != 0) {
    Show(buttonWhiteRight, false);
    Show(buttonGrayRight, false);
    return;
  }
  const bool active = PageHasLockedRole() && Money() >= HelpUtil::rolePrice;
  Show(buttonWhiteRight, active);
  Show(buttonGrayRight, !active);
}

// Pays, draws and saves the prize, then queues the highlight run that StepRandom plays. With three
// locked characters at positions 1, 2 and 4 and k = 1, rdNum[3] gives 3 rounds, so 9 steps, plus
// one more on position 1. FinishRandom then lands on position 2, about a second after the start.
void ShopMenu::UnlockRandom() {
  if (isRandom) return;
  // A page with every character owned has nothing to draw: the tap costs nothing.
  if (!PageHasLockedRole()) return;
  Sound(SoundIds::Ui_buy);
  if (Money() < HelpUtil::rolePrice) return Platform::ToastShort("Not Enough Money!");
  Platform::FlurryLogEventMap(FlurryTitle::Coin, "Coin_RandomPlayer", "UnlockRandom");
  LocalDataManager::SetLocalData(LocalDataType::Money, Money() - HelpUtil::rolePrice);
  unlockList.clear();
  resetIndexList.clear();
  for (size_t i = 0; i < indexList.size(); ++i)
    if (indexList[i] > 0 && !LocalDataManager::IsHaveRole(indexList[i])) {
      unlockList.push_back(indexList[i]);
      resetIndexList.push_back(static_cast<int>(i));
    }
  const int count = static_cast<int>(unlockList.size());
  // A single candidate needs no run. FinishRandom saves it, and isRandom is never set.
  if (count == 1) return FinishRandom(0);
  const int k = world().random().Range(0, count);
  // The prize is saved before the show, so quitting during it loses nothing.
  LocalDataManager::SetRoleFlag(unlockList[static_cast<size_t>(k)]);
  // Larger counts share the last entry: 8 candidates use rdNum[6], 2 rounds.
  const int rounds = rdNum[static_cast<size_t>(std::min(count, static_cast<int>(rdNum.size()) - 1))];
  highlights_.clear();
  for (int r = 0; r < rounds; ++r)
    for (int i = 0; i < count; ++i) highlights_.push_back(resetIndexList[static_cast<size_t>(i)]);
  // The run stops just short of the prize, because FinishRandom itself puts the frame on it.
  for (int i = 0; i < k; ++i) highlights_.push_back(resetIndexList[static_cast<size_t>(i)]);
  randomPick_ = k;
  highlightTime_ = 0;
  Show(boxObj, true);
  isRandom = true;
  // Lights the first item at once instead of waiting for the next frame.
  StepRandom(0);
}

// Plays at most one step per call, so a slow frame delays the run but skips no item. When the
// queue is empty the prize is shown, and only then are the box and the input lock removed.
void ShopMenu::StepRandom(float dt) {
  highlightTime_ -= dt;
  if (highlightTime_ > 0) return;
  if (highlights_.empty()) {
    const int k = randomPick_;
    randomPick_ = -1;
    FinishRandom(k);
    Show(boxObj, false);
    isRandom = false;
    return;
  }
  const int at = highlights_.front();
  highlights_.pop_front();
  if (nowGroupItem)
    for (size_t i = 0; i < nowGroupItem->shopArry.size(); ++i)
      if (ShopItem* s = nowGroupItem->shopArry[i]) {
        const bool lit = static_cast<int>(i) == at;
        // These items are still locked and their buttons hidden, so the frame goes under the item
        // itself; under the button it would not be seen.
        s->ShowSelect(lit, lit ? &s->transform() : nullptr);
      }
  // Adding the step, instead of setting it, carries over the overshoot: a timer at -0.03 becomes
  // 0.07, which keeps the average pace.
  highlightTime_ += kHighlightStep;
}

void ShopMenu::FinishRandom(int k) {
  if (k < 0 || k >= static_cast<int>(unlockList.size())) return;
  const int id = unlockList[static_cast<size_t>(k)];
  const int index = resetIndexList[static_cast<size_t>(k)];
  // Needed for the single-candidate path; after a run it repeats the earlier save. It must come
  // before Refresh, which reads the flag to choose the owned look.
  LocalDataManager::SetRoleFlag(id);
  SelectRole(index, id);
  if (ShopItem* s = ItemAt(index)) s->Refresh();
  UpdateRightButton();
}

// ---------------------------------------------------------------- middle: the shown gun for a video

void ShopMenu::UpdateMidButton() {
  const bool offered = currentIndex != 0 && !LocalDataManager::IsHaveGun(gunId) &&
                       std::find(indexList.begin(), indexList.end(), gunId) != indexList.end() &&
                       CsvUtils::isGunPass(gunId);
  if (!offered) {
    Show(buttonWhiteMid, false);
    Show(buttonGrayMid, false);
    return;
  }
  // The coin button gives way to the offer, so this has to run after UpdateLeftButton.
  Show(buttonWhiteLeft, false);
  Show(buttonGrayLeft, false);
  const bool ready = VideoReady();
  Show(buttonWhiteMid, ready);
  Show(buttonGrayMid, !ready);
  Show(fx, ready);
}

void ShopMenu::AdActionUnlock() {
  Sound(SoundIds::Ui_button);
  if (HelpUtil::IsTestPlatform()) return UnlockShownGun();
  if (!Platform::IsVideoAdsReady()) return Platform::ToastLong("NO INTERNET CONNECTION");
  Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdShow, FlurryEvent::VideoAds5);
  Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdShow, FlurryEvent::VideoSum);
  Platform::ShowVideoAds([this] {
    Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdSuccess, FlurryEvent::VideoAds5);
    Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdSuccess, FlurryEvent::VideoSum);
    UnlockShownGun();
  });
}

// The order matters. The gun is marked as owned first, so that ClickAction can equip it if it is a
// base gun, and so that Refresh draws the owned look and moves the frame there. An item position
// that is not on the page unlocks nothing.
void ShopMenu::UnlockShownGun() {
  ShopItem* s = ItemAt(nowGunIndex);
  if (!s) return;
  LocalDataManager::SetRoleOrGun(s->itemId, false);
  s->ClickAction();
  s->Refresh();
  UpdateMidButton();
}
