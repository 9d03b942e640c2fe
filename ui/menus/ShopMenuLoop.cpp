// The shop's frame loop: decorative bursts, the character's idle show, the buttons' refresh,
// the equipped marks, the video-upgrade offer and the random unlock's highlight steps.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenAnimation.h"
#include "fx/BulletHole.h"
#include "host/Platform.h"
#include "progress/LocalDataManager.h"
#include "ui/ShellManager.h"
#include "ui/menus/GroupItem.h"
#include "ui/menus/GunUpgradeItem.h"
#include "ui/menus/ShopItem.h"
#include "ui/menus/ShopMenu.h"
#include "util/HelpUtil.h"

namespace {
void Show(engine::GameObject* obj, bool shown) {
  if (obj) obj->SetActive(shown);
}
// Periods in seconds of game time; kTick is shared by the equipped marks and the upgrade buttons.
constexpr float kBurstEvery = 4, kIdleEvery = 7, kOfferEvery = 30, kTick = 0.1f;
}  // namespace

void ShopMenu::Update() {
  // While the menu is hidden this function advances no timer, so each one goes on from where it
  // stood when Update next gets past this line.
  if (!isShow) return;
  const float dt = world().time().deltaTime;
  if (isRandom && randomPick_ >= 0) StepRandom(dt);
  // A negative stopMoneyTime_ means no hold is pending. The hold runs in unscaled time, and the
  // frame that takes it below zero clears stopUpdateMoney once, which lets TopMenu::Update refresh
  // the saved money again.
  if (stopMoneyTime_ >= 0) {
    stopMoneyTime_ -= world().time().unscaledDeltaTime;
    if (stopMoneyTime_ < 0 && ShellManager::Instance) ShellManager::Instance->stopUpdateMoney = false;
  }
  FrameLoop(dt);
}

void ShopMenu::FrameLoop(float dt) {
  fxArryTime += dt;
  if (fxArryTime >= kBurstEvery) {
    fxArryTime = 0;
    if (!fxArry.empty())
      ShowBurst(At(fxArry, static_cast<size_t>(world().random().Range(0, static_cast<int>(fxArry.size())))));
  }
  updateButtonTime += dt;
  // Computed before the tabs branch, so all of them share one clock: tab 0 spends the flag on the
  // left button, the others on the middle one.
  const bool second = updateButtonTime >= 1;
  if (second) updateButtonTime = 0;
  if (currentIndex == 0) {
    if (second) UpdateLeftButton();
    // The character's second idle, first a second after entry or selection, then every 7 s.
    fTime += dt;
    // showTime equal to kShowTime marks the first wait; zeroing it below is what lengthens the
    // next one from 1 s to 7 s.
    if (fTime >= (showTime == kShowTime ? 1 : kIdleEvery)) {
      fTime = 0;
      showTime = 0;
      PlayRoleAnim(1);
      if (nowRoleNum == 9) hongyangTime = 0;
    }
    // hongyangTime is -1 when idle and starts at 0 with the idle of role 9. The effect is on from
    // 1 s to 2.5 s, then the clock returns to -1.
    if (hongyangTime >= 0) {
      hongyangTime += dt;
      if (hongyangTime >= 1 && hongyangTime < 2.5f) Show(fxHongyang, true);
      if (hongyangTime >= 2.5f) {
        Show(fxHongyang, false);
        hongyangTime = -1;
      }
    }
  } else if (second) {
    UpdateMidButton();
  }
  updateEquipTime += dt;
  // Taken ahead of the early return below because tabs 1 and 2 both depend on it.
  const bool tick = updateEquipTime >= kTick;
  if (tick) updateEquipTime = 0;
  if (currentIndex == 1 && tick && nowGroupItem) {
    const int saved = LocalDataManager::GetLocalData(LocalDataType::GunId, 0);
    for (ShopItem* s : nowGroupItem->shopArry)
      if (s && s->equipObj) s->equipObj->SetActive(s->itemId == saved);
  }
  if (currentIndex != 2) return;
  itemTime += dt;
  // itemTime grows only on tab 2. If 30 s have passed but showVideoTime has not, it is kept, so
  // the offer comes on the first frame that meets both conditions. It is reset before the call, so
  // an attempt that finds no candidate also waits another 30 s.
  if (itemTime >= kOfferEvery && world().time().realtimeSinceStartup > Platform::showVideoTime) {
    itemTime = 0;
    OfferVideoUpgrade();
  }
  if (tick && nowGroupItem)
    for (ShopItem* s : nowGroupItem->shopArry)
      if (s && s->upgradeItem && s->upgradeItem->isInit && s->buttonObj && s->buttonObj->activeSelf()) {
        // An item already showing its video offer is refreshed through AdUpdate, so the ordinary
        // button refresh does not run on it.
        if (s->upgradeItem->IsAdShown())
          s->upgradeItem->AdUpdate();
        else
          s->upgradeItem->UpdateUpgradeButton();
      }
}

// A burst shows for its 2 s (its BulletHole hides it) and replays its animations.
void ShopMenu::ShowBurst(engine::GameObject* burst) {
  if (!burst) return;
  if (auto* hole = burst->GetComponent<BulletHole>()) {
    hole->Show();
  } else {
    burst->SetActive(true);
  }
  engine::TweenAnimation::RestartGroup(*burst, 0);
}

// Candidates are owned, initialised, upgradable guns of the current group only, but the second
// pass covers every group of tab 2: the chosen id gets the video offer and each other initialised
// item its ordinary button.
void ShopMenu::OfferVideoUpgrade() {
  if (!Platform::IsVideoAdsReady() && !HelpUtil::IsTestPlatform()) return;
  if (!nowGroupItem) return;
  std::vector<int> ids;
  for (ShopItem* s : nowGroupItem->shopArry)
    if (s && s->upgradeItem && LocalDataManager::IsHaveGun(s->itemId) && s->upgradeItem->isInit &&
        s->upgradeItem->CanUpgrade())
      ids.push_back(s->itemId);
  if (ids.empty()) return;
  // Relies on Range leaving out its upper bound: three ids give an index from 0 to 2. The empty
  // case has already returned.
  const int chosen = ids[static_cast<size_t>(world().random().Range(0, static_cast<int>(ids.size())))];
  for (GroupItem* g : groupArry[2])
    if (g)
      for (ShopItem* s : g->shopArry)
        if (s && s->upgradeItem && s->upgradeItem->isInit) {
          if (s->itemId == chosen)
            s->upgradeItem->AdUpdate();
          else
            s->upgradeItem->UpdateUpgradeButton();
        }
}
