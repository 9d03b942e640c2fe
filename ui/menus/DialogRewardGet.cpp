/*
 * Shows one prize and leads the player on, with _index telling where the prize came from. Set
 * fills in the money and the picture, then splits: source 1 offers a video and grants the prize in
 * AdDone, source 2 pops the panel in and then shows the continue button, and any other source
 * shows that button at once. OffersVideo ties the video part together: it holds for source 1 until
 * isOpen is set, and the refresh, the button press and the grant all depend on it. CloseAction
 * picks the next step from _index.
 */
#include "ui/menus/DialogRewardGet.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "host/FlurryEvent.h"
#include "host/Platform.h"
#include "level/GameManager.h"
#include "progress/LocalDataManager.h"
#include "ui/BackKeyManager.h"
#include "ui/ControlStateController.h"
#include "ui/ShellManager.h"
#include "ui/menus/DialogFlow.h"
#include "ui/menus/DialogWin.h"
#include "util/HelpUtil.h"

namespace {
int Saved(LocalDataType t, int def) { return LocalDataManager::GetLocalData(t, def); }
}  // namespace

void DialogRewardGet::ReadFields(DialogRewardGet& d, engine::FieldReader& r) {
  UIDialog::ReadFields(d, r);
  if (r.Has("buttonAd")) r.Ref("buttonAd", d.buttonAd);
  if (r.Has("buttonNo")) r.Ref("buttonNo", d.buttonNo);
  if (r.Has("buttonNoAd")) r.Ref("buttonNoAd", d.buttonNoAd);
  if (r.Has("buttonContinue")) r.Ref("buttonContinue", d.buttonContinue);
  if (r.Has("labelMoney")) r.Ref("labelMoney", d.labelMoney);
  if (r.Has("roleRoot")) r.Ref("roleRoot", d.roleRoot);
  if (r.Has("gunRoot")) r.Ref("gunRoot", d.gunRoot);
  if (r.Has("moneyRoot")) r.Ref("moneyRoot", d.moneyRoot);
  if (r.Has("gunTs")) r.Ref("gunTs", d.gunTs);
  if (r.Has("imageRole")) r.Ref("imageRole", d.imageRole);
  if (r.Has("imageGun")) r.Ref("imageGun", d.imageGun);
  if (r.Has("fxObj")) r.Ref("fxObj", d.fxObj);
  if (r.Has("fxGunObj")) r.Ref("fxGunObj", d.fxGunObj);
  if (r.Has("moneyObj")) r.Ref("moneyObj", d.moneyObj);
  if (r.Has("unlockObj")) r.Ref("unlockObj", d.unlockObj);
}

// rewardNum is a character or gun number, or -1 for coins. Set must run before the buttons are
// used, since AdDone builds on the balance read here.
void DialogRewardGet::Set(int index, int rewardNum) {
  _index = index;
  _rewardNum = rewardNum;
  level = Saved(LocalDataType::Level, 1) - 1;
  const auto* row = GameManager::GetGameLevel(level);
  const int reward = row ? row->reward : 0;
  realMoneyNum = Saved(LocalDataType::Money, 0);
  // Sources 1 and 2 show the money without this level's reward, so 500 saved with a reward of 40
  // reads 460. Source 3 shows the saved 500 as it is.
  moneyNum = index == 3 ? realMoneyNum : realMoneyNum - reward;
  if (labelMoney) labelMoney->SetText(std::to_string(moneyNum));
  ShowPrize();
  if (index == 1) {
    DialogFlow::SetActive(unlockObj, false);
    Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdButtonShow, FlurryEvent::VideoAds8);
    RefreshVideoButton();
    DialogFlow::SetActive(buttonNo, false);
    DialogFlow::SetActive(buttonContinue, false);
    // The way out without a video comes late; AdAction brings it forward when no video is ready.
    Invoke(&DialogRewardGet::ShowNoButton, kNoButtonDelay);
  } else if (index == 2) {
    Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdButtonShow, FlurryEvent::VideoAds3);
    for (engine::GameObject* b : {buttonAd, buttonNoAd, buttonNo, buttonContinue, moneyObj})
      DialogFlow::SetActive(b, false);
    // Pops the controller's panel where there is one, otherwise the whole dialog.
    engine::Transform& panel = controller ? controller->transform() : transform();
    panel.SetLocalScale(engine::Vector3{0});
    engine::World* w = &world();
    // The tween may finish after the dialog is gone, so the callback finds it again by id.
    const engine::ObjectId self = gameObject().id();
    engine::Tweens::Scale(panel, 1.0f, kPopTime)->OnComplete([w, self] {
      if (engine::GameObject* o = w->FindObject(self))
        if (auto* d = o->GetComponent<DialogRewardGet>()) d->ShowContinue();
    });
  } else {
    for (engine::GameObject* b : {buttonAd, buttonNoAd, buttonNo}) DialogFlow::SetActive(b, false);
    DialogFlow::SetActive(buttonContinue, true);
  }
}

void DialogRewardGet::ShowPrize() {
  // Everything goes off first, so that one kind of prize shows even if Set runs again with
  // another.
  for (engine::GameObject* o : {roleRoot, gunRoot, moneyRoot, fxObj, fxGunObj}) DialogFlow::SetActive(o, false);
  if (_rewardNum == -1) {
    DialogFlow::SetActive(moneyRoot, true);
    DialogFlow::SetActive(fxObj, true);
  } else if (HelpUtil::IsRole(_rewardNum)) {
    DialogFlow::SetActive(roleRoot, true);
    // The sprite name is built from the number: character 3 uses "shop_icon_ren3", and below, gun
    // 12 uses "gun12_s".
    if (imageRole) imageRole->SetSpriteName("shop_icon_ren" + std::to_string(_rewardNum));
    DialogFlow::SetActive(fxObj, true);
  } else {
    DialogFlow::SetActive(fxGunObj, true);
    DialogFlow::SetActive(gunRoot, true);
    if (imageGun) imageGun->SetSpriteName("gun" + std::to_string(_rewardNum) + "_s");
  }
}

void DialogRewardGet::ShowContinue() {
  DialogFlow::SetActive(buttonContinue, true);
  DialogFlow::SetActive(moneyObj, true);
}

void DialogRewardGet::RefreshVideoButton() {
  // Once the prize is unlocked the offer is false, which hides both buttons whether or not a video
  // is ready.
  const bool offer = OffersVideo();
  const bool ready = DialogFlow::VideoReady();
  DialogFlow::SetActive(buttonAd, offer && ready);
  DialogFlow::SetActive(buttonNoAd, offer && !ready);
}

void DialogRewardGet::ShowNoButton() {
  // The delayed call may come after the prize was unlocked, when this button has no more use.
  if (!isOpen) DialogFlow::SetActive(buttonNo, true);
}

void DialogRewardGet::Update() {
  if (!OffersVideo() || isClose) return;
  adTime += world().time().deltaTime;
  if (adTime < DialogFlow::kPollTime) return;
  adTime = 0;
  RefreshVideoButton();
}

void DialogRewardGet::AdAction() {
  if (!OffersVideo() || isClose) return;
  DialogFlow::Click();
  if (HelpUtil::IsTestPlatform()) {
    AdDone();
    return;
  }
  if (!Platform::IsVideoAdsReady()) {
    // With no video to play, the player gets the way out now instead of waiting for the delay.
    DialogFlow::SetActive(buttonNo, true);
    return;
  }
  Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdShow, FlurryEvent::VideoAds8);
  Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdShow, FlurryEvent::VideoSum);
  engine::World* w = &world();
  const engine::ObjectId self = gameObject().id();
  Platform::ShowVideoAds([w, self] {
    if (engine::GameObject* o = w->FindObject(self))
      if (auto* d = o->GetComponent<DialogRewardGet>()) d->AdDone();
  });
}

void DialogRewardGet::AdDone() {
  // Checked again because the video's callback arrives later: a dialog closed meanwhile, or one
  // that has already paid, grants nothing more.
  if (!OffersVideo() || isClose) return;
  // Turns OffersVideo false, which stops the polling in Update and any second grant.
  isOpen = true;
  DialogFlow::SetActive(unlockObj, true);
  DialogFlow::SetActive(buttonContinue, true);
  for (engine::GameObject* b : {buttonAd, buttonNoAd, buttonNo}) DialogFlow::SetActive(b, false);
  Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdSuccess, FlurryEvent::VideoAds8);
  Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdSuccess, FlurryEvent::VideoSum);
  if (_rewardNum != -1) {
    LocalDataManager::SetRoleOrGun(_rewardNum, true);
  } else {
    // Saved and shown sums start from different amounts: with 500 saved and a reward of 40, 500 +
    // coinNum is stored while the label reads 460 + coinNum.
    LocalDataManager::SetLocalData(LocalDataType::Money, realMoneyNum + HelpUtil::coinNum);
    if (labelMoney) labelMoney->SetText(std::to_string(moneyNum + HelpUtil::coinNum));
  }
}

void DialogRewardGet::CloseAction() {
  if (isClose) return;
  isClose = true;
  DialogFlow::Click();
  Close();
  ShellManager* shell = ShellManager::Instance;
  if (!shell) return;
  // Source 2 has no win dialog yet and opens one. Source 1 came from a win dialog that is still
  // open, so that one is restarted. Any other source just closes.
  if (_index == 2) {
    shell->ShowDialogWin();
  } else if (_index == 1) {
    // The hidden win dialog is found among the open dialogs: the shell's pointer may outlive it.
    for (const PopupStruct& p : BackKeyManager::Instance().stack()) {
      // The stack holds object ids, so an entry whose object is gone gives null and is passed
      // over.
      engine::GameObject* o = world().FindObject(p._obj);
      if (auto* win = o ? o->GetComponent<DialogWin>() : nullptr) {
        win->ReStart();
        break;
      }
    }
  }
}
