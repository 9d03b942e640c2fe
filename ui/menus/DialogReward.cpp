/*
 * Offers a chest that a video opens, and grants its prize. Set works out the prize and the money
 * to show, and Update keeps the video button in step with whether a video is ready. The path then
 * forks: AdAction leads through AdDone, which saves the prize, to OpenPrize and the prize dialog,
 * while CloseAction goes straight to the win dialog. isOpen marks the first path as taken and
 * isClose marks the dialog as finished; together they keep either path from running twice.
 */
#include "ui/menus/DialogReward.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/RichText.h"
#include "fx/AudioManager.h"
#include "host/FlurryEvent.h"
#include "host/Platform.h"
#include "level/GameManager.h"
#include "progress/LocalDataManager.h"
#include "tables/CsvUtils.h"
#include "ui/ShellManager.h"
#include "ui/menus/DialogFlow.h"
#include "util/HelpUtil.h"

using _Scripts::CsvDataUtil::CsvUtils;

namespace {
int Saved(LocalDataType t, int def) { return LocalDataManager::GetLocalData(t, def); }
}  // namespace

void DialogReward::ReadFields(DialogReward& d, engine::FieldReader& r) {
  UIDialog::ReadFields(d, r);
  if (r.Has("labelMoney")) r.Ref("labelMoney", d.labelMoney);
  if (r.Has("buttonAd")) r.Ref("buttonAd", d.buttonAd);
  if (r.Has("buttonNo")) r.Ref("buttonNo", d.buttonNo);
  if (r.Has("buttonNoAd")) r.Ref("buttonNoAd", d.buttonNoAd);
  if (r.Has("animator")) r.Ref("animator", d.animator);
}

void DialogReward::Set() {
  // The saved level minus one: with 8 saved, the reward row and the prize are those of level 7.
  level = Saved(LocalDataType::Level, 1) - 1;
  const auto* row = GameManager::GetGameLevel(level);
  const int reward = row ? row->reward : 0;
  realMoneyNum = Saved(LocalDataType::Money, 0);
  // The label leaves this level's reward out: 500 saved with a reward of 40 shows 460.
  moneyNum = realMoneyNum - reward;
  if (labelMoney) labelMoney->SetText(std::to_string(moneyNum));
  rewardNum = CsvUtils::GetIndexByVideo(level);
  // False when the level has no prize (-1) or the player owns it; AdDone then pays coins.
  isRoleOrGun = rewardNum != -1 && !LocalDataManager::IsHaveRoleOrGun(rewardNum);
  DialogFlow::SetActive(buttonNo, false);
  RefreshVideoButton();
  adTime = 0;
  Invoke(&DialogReward::ShowNoButton, kNoButtonDelay);
}

void DialogReward::RefreshVideoButton() {
  if (isOpen) return;
  const bool ready = DialogFlow::VideoReady();
  DialogFlow::SetActive(buttonAd, ready);
  DialogFlow::SetActive(buttonNoAd, !ready);
}

void DialogReward::ShowNoButton() {
  // The delayed call can land after the chest has opened: a video finished at 2.5 s must not be
  // followed by this button at 3 s.
  if (!isOpen) DialogFlow::SetActive(buttonNo, true);
}

void DialogReward::Update() {
  if (isOpen || isClose) return;
  adTime += world().time().deltaTime;
  if (adTime < DialogFlow::kPollTime) return;
  adTime = 0;
  RefreshVideoButton();
}

void DialogReward::AdAction() {
  if (isOpen || isClose) return;
  DialogFlow::Click();
  if (HelpUtil::IsTestPlatform()) {
    AdDone();
    return;
  }
  if (!Platform::IsVideoAdsReady()) return;
  Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdShow, FlurryEvent::VideoAds3);
  Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdShow, FlurryEvent::VideoSum);
  engine::World* w = &world();
  const engine::ObjectId self = gameObject().id();
  // The dialog may be gone when the video ends, so the callback keeps its id and looks it up again
  // instead of holding a pointer.
  Platform::ShowVideoAds([w, self] {
    if (engine::GameObject* o = w->FindObject(self))
      if (auto* d = o->GetComponent<DialogReward>()) d->AdDone();
  });
}

void DialogReward::AdDone() {
  if (isOpen || isClose) return;
  isOpen = true;
  DialogFlow::SetActive(buttonAd, false);
  DialogFlow::SetActive(buttonNoAd, false);
  DialogFlow::SetActive(buttonNo, false);
  Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdSuccess, FlurryEvent::VideoAds3);
  Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdSuccess, FlurryEvent::VideoSum);
  // The prize is the player's from now on, whatever happens during the chest's opening.
  if (isRoleOrGun) {
    LocalDataManager::SetRoleOrGun(rewardNum, true);
  } else {
    // Adds to the full saved balance, not to the lowered amount on the label, so the level's
    // reward is kept.
    LocalDataManager::SetLocalData(LocalDataType::Money, realMoneyNum + HelpUtil::coinNum);
    // -1 tells the prize dialog to show coins.
    rewardNum = -1;
  }
  if (animator) animator->Play("open");
  if (AudioManager* audio = AudioManager::Instance) audio->PlaySound(SoundIds::Ui_openbox);
  Invoke(&DialogReward::OpenPrize, kOpenTime);
}

void DialogReward::OpenPrize() {
  isClose = true;
  if (ShellManager* shell = ShellManager::Instance; shell && !shell->ShowDialogRewardGet(2, rewardNum))
    shell->ShowDialogWin();  // no prize dialog to show it in: the level's result still comes
  Close();
}

void DialogReward::CloseAction() {
  // Once the chest is opening, its prize dialog leads on to the win dialog instead.
  if (isOpen || isClose) return;
  isClose = true;
  DialogFlow::Click();
  Close();
  if (ShellManager* shell = ShellManager::Instance) shell->ShowDialogWin();
}
