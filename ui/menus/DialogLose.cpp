/*
 * Plays the loss screen in and then leaves by one of two exits that shut each other out: AdDone
 * revives the player and CloseAction returns to the menu, marked by revived_ and closing_. Set
 * fills the labels and starts the Reveal coroutine, which switches downObj on near its end. Update
 * asks about a video only while downObj is active, so polling waits for the intro. RetryAction
 * reaches AdDone directly on the test platform and through the video's callback elsewhere.
 */
#include "ui/menus/DialogLose.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RichText.h"
#include "host/FlurryEvent.h"
#include "host/Platform.h"
#include "level/GameManager.h"
#include "player/Player.h"
#include "progress/LocalDataManager.h"
#include "ui/ShellManager.h"
#include "ui/menus/DialogFlow.h"
#include "util/HelpUtil.h"

namespace {
constexpr int kReviveLogLevels = 500;  // revives are logged for the first levels only
constexpr int kReviveBucket = 50;
}  // namespace

void DialogLose::ReadFields(DialogLose& d, engine::FieldReader& r) {
  UIDialog::ReadFields(d, r);
  if (r.Has("buttonAd")) r.Ref("buttonAd", d.buttonAd);
  if (r.Has("buttonNoAd")) r.Ref("buttonNoAd", d.buttonNoAd);
  if (r.Has("buttonContinue")) r.Ref("buttonContinue", d.buttonContinue);
  if (r.Has("labelMoney")) r.Ref("labelMoney", d.labelMoney);
  if (r.Has("labelLevel")) r.Ref("labelLevel", d.labelLevel);
  if (r.Has("cardObj")) r.RefList("cardObj", d.cardObj);
  if (r.Has("loseObj")) r.Ref("loseObj", d.loseObj);
  if (r.Has("failObj")) r.Ref("failObj", d.failObj);
  if (r.Has("downObj")) r.Ref("downObj", d.downObj);
  if (r.Has("fxObj")) r.Ref("fxObj", d.fxObj);
  if (r.Has("hole")) r.RefList("hole", d.hole);
}

void DialogLose::Set(std::function<void()> action) {
  _action = std::move(action);
  // A copy of the allowance taken as the dialog is set; without a GameManager it is 0, and
  // RetryAction then refuses every revive.
  fTime = GameManager::Instance ? GameManager::Instance->adTime : 0;
  const int level = LocalDataManager::GetLocalData(LocalDataType::Level, 1);
  if (labelLevel) labelLevel->SetText("LEVEL " + std::to_string(level));
  if (labelMoney) labelMoney->SetText(std::to_string(LocalDataManager::GetLocalData(LocalDataType::Money, 0)));
  const int cards = LocalDataManager::GetLocalData(LocalDataType::CardNum, 0);
  // With 2 cards held, icons 0 and 1 are on and the rest off; more cards than icons simply lights
  // them all.
  for (size_t i = 0; i < cardObj.size(); ++i) DialogFlow::SetActive(cardObj[i], static_cast<int>(i) < cards);
  StartCoroutine(Reveal());
  Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdButtonShow, FlurryEvent::VideoAds0);
}

engine::Routine DialogLose::Reveal() {
  DialogFlow::SetActive(downObj, false);
  for (engine::GameObject* o : {loseObj, failObj}) {
    if (!o) continue;
    o->SetActive(true);
    engine::Tweens::LocalMoveX(o->transform(), 0, 0.3f);
  }
  // As long as the slide above, so the pulse starts once the titles are in place.
  co_await engine::WaitForSeconds(0.3f);
  // Three loops of 0.15 s last 0.45 s, the same as the two waits that follow, so the holes start
  // to appear as the pulse ends.
  if (loseObj) engine::Tweens::Scale(loseObj->transform(), 1.1f, 0.15f)->SetLoops(3, engine::LoopType::Restart);
  co_await engine::WaitForSeconds(0.15f);
  DialogFlow::SetActive(fxObj, true);
  co_await engine::WaitForSeconds(0.3f);
  for (engine::GameObject* h : hole) {
    DialogFlow::SetActive(h, true);
    co_await engine::WaitForSeconds(0.1f);
  }
  DialogFlow::SetActive(downObj, true);
  RefreshVideoButton();
  DialogFlow::SetActive(buttonContinue, false);
  adTime = 0;
  // The delay starts only now, so the continue button comes 3 s after the lower part appears, not
  // 3 s after the dialog opens.
  Invoke(&DialogLose::ShowContinue, kContinueDelay);
}

void DialogLose::ShowContinue() { DialogFlow::SetActive(buttonContinue, true); }

void DialogLose::RefreshVideoButton() {
  // AdDone has switched the video button off; a refresh after that would bring one of the two
  // looks back.
  if (revived_) return;
  const bool ready = DialogFlow::VideoReady();
  DialogFlow::SetActive(buttonAd, ready);
  DialogFlow::SetActive(buttonNoAd, !ready);
}

void DialogLose::Update() {
  if (revived_ || closing_ || !downObj || !downObj->activeSelf()) return;
  adTime += world().time().deltaTime;
  if (adTime >= DialogFlow::kPollTime) {
    adTime = 0;
    RefreshVideoButton();
  }
}

void DialogLose::RetryAction() {
  DialogFlow::Click();
  // The click sounds even when the revive is refused here, either because the allowance is used up
  // or because an exit is already under way.
  if (fTime <= 0 || revived_ || closing_) return;
  if (HelpUtil::IsTestPlatform()) {
    AdDone();
    return;
  }
  if (!Platform::IsVideoAdsReady()) return;
  Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdShow, FlurryEvent::VideoAds0);
  Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdShow, FlurryEvent::VideoSum);
  Platform::ShowVideoAds([this] { AdDone(); });
}

void DialogLose::AdDone() {
  // A second completion (or one after giving up) must not revive twice.
  if (revived_ || closing_) return;
  // Set before the action and the restart, so a completion that arrives during either of them is
  // turned away above.
  revived_ = true;
  DialogFlow::SetActive(buttonAd, false);
  if (_action) _action();
  if (GameManager* gm = GameManager::Instance; gm && gm->player) gm->player->ReStart();
  const int level = LocalDataManager::GetLocalData(LocalDataType::Level, 1);
  // Level 120 is logged under group 120 / 50 = 2 with the value "120"; since levels from 500 on
  // are skipped, the groups end at 9.
  if (level < kReviveLogLevels)
    Platform::FlurryLogEventMap(FlurryTitle::Level, FlurryEvent::LevelRevive + std::to_string(level / kReviveBucket),
                                std::to_string(level));
  Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdSuccess, FlurryEvent::VideoAds0);
  Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdSuccess, FlurryEvent::VideoSum);
  Close();
}

void DialogLose::CloseAction() {
  DialogFlow::Click();
  if (revived_ || closing_) return;
  // The transition takes time before its action runs; the flag is set first so that a video
  // finishing meanwhile cannot revive the player, and a second tap cannot start another
  // transition.
  closing_ = true;
  DialogFlow::CloseToMenu([this] {
    if (ShellManager* s = ShellManager::Instance) s->SetActiveMenu(E_MenuType::StartMenu);
    Close();
  });
}
