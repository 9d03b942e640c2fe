/*
 * Shows the result of a won level and pays it out. Set fills the labels from saved data and starts
 * Reveal, a coroutine that brings the parts in, runs the progress count and ends with the reward
 * dialog or the buttons. Update then keeps the video button in step with the ads until closing
 * begins. A watched video also ends in CloseAction, which raises isClose, flies the coins and
 * leaves the next screen to AfterFly. The saved balance already holds the reward when Set runs;
 * addMoneyNum is the part still to count in on screen.
 */
#include "ui/menus/DialogWin.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "fx/AudioManager.h"
#include "host/FlurryEvent.h"
#include "host/Platform.h"
#include "level/GameManager.h"
#include "progress/LocalDataManager.h"
#include "tables/CsvUtils.h"
#include "tables/GlobalCsv.h"
#include "ui/ShellManager.h"
#include "ui/UIUtils.h"
#include "ui/menus/DialogFlow.h"
#include "util/HelpUtil.h"

using _Scripts::CsvDataUtil::CsvUtils;
using _Scripts::CsvDataUtil::GlobalCsv;

namespace {
const std::string& VideoValue() {
  const bool jeep = GameManager::Instance && GameManager::Instance->isJeepLevel;
  return jeep ? FlurryEvent::VideoAds4_1 : FlurryEvent::VideoAds4_0;
}
int Saved(LocalDataType t, int def) { return LocalDataManager::GetLocalData(t, def); }
void SetLabel(engine::ui::RichText* l, const std::string& s) {
  if (l) l->SetText(s);
}
}  // namespace

// A reference the data does not name is skipped and keeps its nullptr default, so the methods test
// these pointers before use.
void DialogWin::ReadFields(DialogWin& d, engine::FieldReader& r) {
  UIDialog::ReadFields(d, r);
  if (r.Has("labelMoney")) r.Ref("labelMoney", d.labelMoney);
  if (r.Has("labelLevel")) r.Ref("labelLevel", d.labelLevel);
  if (r.Has("labelAdd")) r.Ref("labelAdd", d.labelAdd);
  if (r.Has("labelProgress")) r.Ref("labelProgress", d.labelProgress);
  if (r.Has("buttonContinue")) r.Ref("buttonContinue", d.buttonContinue);
  if (r.Has("buttonAd")) r.Ref("buttonAd", d.buttonAd);
  if (r.Has("buttonNo")) r.Ref("buttonNo", d.buttonNo);
  if (r.Has("buttonNoAd")) r.Ref("buttonNoAd", d.buttonNoAd);
  if (r.Has("coinSprite")) r.Ref("coinSprite", d.coinSprite);
  if (r.Has("moneyTs")) r.Ref("moneyTs", d.moneyTs);
  if (r.Has("coinBg")) r.Ref("coinBg", d.coinBg);
  if (r.Has("cardObj")) r.RefList("cardObj", d.cardObj);
  if (r.Has("spirteGun")) r.Ref("spirteGun", d.spirteGun);
  if (r.Has("spriteGunBg")) r.Ref("spriteGunBg", d.spriteGunBg);
  r.Read("gunImage", d.gunImage);
  if (r.Has("fxObj")) r.Ref("fxObj", d.fxObj);
  if (r.Has("fxGunObj")) r.Ref("fxGunObj", d.fxGunObj);
  if (r.Has("fxGunObj1")) r.Ref("fxGunObj1", d.fxGunObj1);
  if (r.Has("progressObj")) r.Ref("progressObj", d.progressObj);
  if (r.Has("competeObj")) r.Ref("competeObj", d.competeObj);
  if (r.Has("downObj")) r.Ref("downObj", d.downObj);
  if (r.Has("competeImage")) r.Ref("competeImage", d.competeImage);
}

// The segment has a levels and ends at level b, so level + a - b of them are done after this win.
// With a = 5, b = 10 and level = 8 the result is {40, 60}; at level 10 it is {80, 100}. Fractions
// are dropped. Where a is zero or less there is nothing to divide by and the bar stands full.
std::pair<int, int> DialogWin::ProgressPercent(int level) {
  const int a = CsvUtils::GetProgress(level);
  const int b = CsvUtils::GetProgressMax(level);
  if (a <= 0) return {100, 100};
  return {(level + a - b - 1) * 100 / a, (level + a - b) * 100 / a};
}

// With names whose digits read 3, 5 and 8, g = 5 gives 1 and g = 9 falls back to 2. An empty list
// gives 0, which is no valid index, so the caller checks for that first, as Reveal does.
size_t DialogWin::PickGunPicture(const std::vector<std::string>& names, int g) {
  if (names.empty()) return 0;
  for (size_t i = 0; i + 1 < names.size(); ++i)
    if (HelpUtil::GetStrNum(names[i]) == g) return i;
  return names.size() - 1;
}

void DialogWin::Set() {
  Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdButtonShow, VideoValue());
  ShellManager* shell = ShellManager::Instance;
  if (shell) DialogFlow::SetActive(shell->spBg, true);
  // The saved level is already the next one to play, so the level just won is one less.
  level = Saved(LocalDataType::Level, 1) - 1;
  cardNum = Saved(LocalDataType::CardNum, 0);
  SetLabel(labelLevel, "LEVEL " + std::to_string(level));
  const auto* row = GameManager::GetGameLevel(level);
  reward = row ? row->reward : 0;
  addMoneyNum = reward;
  SetLabel(labelAdd, "+" + std::to_string(reward));
  // The counter starts at the balance before the win: 500 saved with a reward of 100 shows 400.
  SetLabel(labelMoney, std::to_string(Saved(LocalDataType::Money, 0) - reward));
  for (size_t i = 0; i < cardObj.size(); ++i) DialogFlow::SetActive(cardObj[i], static_cast<int>(i) < cardNum);
  for (engine::GameObject* b : {buttonContinue, buttonAd, buttonNo, buttonNoAd}) DialogFlow::SetActive(b, false);
  StartCoroutine(Reveal());
  if (!LocalDataManager::IsHaveRate() && HelpUtil::isCanRate(level)) {
    LocalDataManager::SetRate();
    if (shell) shell->ShowDialogLikeGame();
  }
}

// Each co_await gives control back to the engine, so Update runs in between. Update waits for
// downObj, which is therefore hidden here and comes on only after the count.
engine::Routine DialogWin::Reveal() {
  for (engine::GameObject* o : {progressObj, downObj, coinBg, competeObj}) DialogFlow::SetActive(o, false);
  if (moneyTs) moneyTs->gameObject().SetActive(false);
  // The newest key sits at cardNum - 1; the range test keeps that index inside cardObj.
  if (GlobalCsv::IsKeyLevel(level) && cardNum > 0 && cardNum <= static_cast<int>(cardObj.size())) {
    co_await engine::WaitForSeconds(0.2f);
    if (engine::GameObject* key = cardObj[static_cast<size_t>(cardNum - 1)]) {
      key->transform().SetLocalScale(engine::Vector3{1.5f});
      engine::Tweens::Scale(key->transform(), 1.0f, 0.3f);  // the key stamps in
    }
  }
  DialogFlow::SetActive(competeObj, true);
  if (competeImage) engine::Tweens::PunchScale(*competeImage, engine::Vector3{0.3f}, 0.5f, 1, 1);
  co_await engine::WaitForSeconds(0.5f);
  co_await engine::WaitForSeconds(0.2f);
  if (AudioManager* audio = AudioManager::Instance) audio->PlaySound(SoundIds::Ui_button);
  co_await engine::WaitForSeconds(0.8f);

  DialogFlow::SetActive(progressObj, true);
  DialogFlow::SetActive(coinBg, true);
  if (moneyTs) moneyTs->gameObject().SetActive(true);
  std::tie(progressOld, progressNew) = ProgressPercent(level);
  rewardGun = CsvUtils::GetIndexByLevel(level);
  // A gun already owned is no prize; from here on -1 stands for no gun.
  if (rewardGun != -1 && LocalDataManager::IsHaveGun(rewardGun)) rewardGun = -1;
  if (!gunImage.empty()) {
    const std::string& pic = gunImage[PickGunPicture(gunImage, rewardGun)];
    if (spirteGun) spirteGun->SetSpriteName(pic);
    if (spriteGunBg) spriteGunBg->SetSpriteName(pic);
  }
  SetProgress(progressOld);
  if (spriteGunBg) engine::Tweens::PunchScale(spriteGunBg->transform(), engine::Vector3{0.1f}, 1, 10, 1);
  if (!isGetGun) DialogFlow::SetActive(fxGunObj, true);
  if (AudioManager* audio = AudioManager::Instance) audio->PlaySound(SoundIds::Ui_number);
  counting_ = true;
  countTime_ = 0;
  // The bar follows elapsed time, not frames. The cap at kCountTime keeps a long last frame from
  // overshooting: from 40 to 60, half a second gives 50 and anything past one second gives 60.
  while (countTime_ < kCountTime) {
    co_await engine::NextFrame();
    countTime_ += world().time().deltaTime;
    SetProgress(progressOld + static_cast<int>(std::floor(std::min(countTime_, kCountTime) / kCountTime *
                                                          static_cast<float>(progressNew - progressOld))));
  }
  counting_ = false;
  if (AudioManager* audio = AudioManager::Instance) audio->StopSound(SoundIds::Ui_number);
  SetProgress(progressNew);
  DialogFlow::SetActive(downObj, true);
  ShellManager* shell = ShellManager::Instance;
  // A full bar hands over to the reward dialog and this one hides itself until ReStart brings it
  // back.
  if (progressNew >= 100 && shell && shell->ShowDialogRewardGet(1, rewardGun)) {
    gameObject().SetActive(false);
    isGetGun = true;
    DialogFlow::SetActive(fxGunObj, false);
    DialogFlow::SetActive(fxGunObj1, false);
  } else {
    // No reward dialog could open (none in this build): the buttons come as after any level.
    isGetGun = false;
    if (progressNew < 100) DialogFlow::SetActive(fxGunObj1, true);
    ShowButton();
  }
}

void DialogWin::SetProgress(int percent) {
  SetLabel(labelProgress, std::to_string(percent) + "%");
  if (spirteGun) spirteGun->SetFillAmount(static_cast<float>(percent) / 100.0f);
}

void DialogWin::RefreshVideoButton() {
  const bool ready = DialogFlow::VideoReady();
  DialogFlow::SetActive(buttonAd, ready);
  DialogFlow::SetActive(buttonNoAd, !ready);
}

// Cancelling first leaves a single timer pending, so a call from ReStart starts the full delay
// again.
void DialogWin::ShowButton() {
  RefreshVideoButton();
  DialogFlow::SetActive(buttonContinue, false);
  DialogFlow::SetActive(buttonNo, false);
  adTime = 0;
  CancelInvoke(&DialogWin::ShowNoButton);
  Invoke(&DialogWin::ShowNoButton, kNoButtonDelay);
}

// The timer may still be running when a video pays out; isOpen then keeps the button AdDone has
// hidden from coming back.
void DialogWin::ShowNoButton() {
  if (!isOpen) DialogFlow::SetActive(buttonNo, true);
}

// Once a video has paid out or closing has begun, a refresh would bring the video button back, so
// polling stops.
void DialogWin::Update() {
  if (isClose || isOpen || !downObj || !downObj->activeSelf()) return;
  adTime += world().time().deltaTime;
  if (adTime >= DialogFlow::kPollTime) {
    adTime = 0;
    RefreshVideoButton();
  }
}

// A test platform pays at once without a video. Otherwise readiness is asked again at the tap,
// since the button is only refreshed every kPollTime, and the payout waits for the callback.
void DialogWin::Adaction() {
  if (isClose) return;
  DialogFlow::Click();
  if (HelpUtil::IsTestPlatform()) {
    AdDone();
    return;
  }
  if (!Platform::IsVideoAdsReady()) return;
  Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdShow, VideoValue());
  Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdShow, FlurryEvent::VideoSum);
  Platform::ShowVideoAds([this] { AdDone(); });
}

// Ends in CloseAction, which raises isClose, so a second callback or one that comes after closing
// has begun pays nothing.
void DialogWin::AdDone() {
  if (isClose) return;
  isOpen = true;
  DialogFlow::SetActive(buttonAd, false);
  DialogFlow::SetActive(buttonNo, false);
  DialogFlow::SetActive(buttonContinue, true);
  Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdSuccess, VideoValue());
  Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdSuccess, FlurryEvent::VideoSum);
  // The plain reward is already saved, so only the rest is added: a reward of 100 adds 400 while
  // the label reads +500.
  const int extra = (kVideoFactor - 1) * reward;
  LocalDataManager::SetLocalData(LocalDataType::Money, Saved(LocalDataType::Money, 0) + extra);
  SetLabel(labelAdd, "+" + std::to_string(kVideoFactor * reward));
  // CloseAction reads both the saved money and this amount, so both are set before the call.
  addMoneyNum = extra;
  CloseAction();
}

void DialogWin::CloseAction() {
  if (isClose) return;
  DialogFlow::Click();
  isClose = true;
  ShellManager* shell = ShellManager::Instance;
  // With 500 saved and 100 to add, the count gets 400 as its start and 100 to fly in. If no coins
  // can fly, the timer below still moves the dialog on.
  if (shell && shell->utils && moneyTs)
    shell->utils->ShowCoin(*moneyTs, Saved(LocalDataType::Money, 0) - addMoneyNum, addMoneyNum, labelMoney, coinSprite,
                           true);
  DialogFlow::SetActive(fxObj, true);
  Invoke(&DialogWin::AfterFly, kCloseDelay);
}

// The chest dialog is tried first, and this one closes for it only if it has opened. Otherwise
// control falls through to the start menu, so a failed opening does not leave the player stuck.
void DialogWin::AfterFly() {
  ShellManager* shell = ShellManager::Instance;
  if (Saved(LocalDataType::CardNum, 0) > 2 && shell && shell->ShowDialogOpenCard()) {
    Close();
    DialogFlow::SetActive(shell->spBg, false);
    return;
  }
  DialogFlow::CloseToMenu([this] {
    if (ShellManager* s = ShellManager::Instance) {
      s->SetActiveMenu(E_MenuType::StartMenu);
      DialogFlow::SetActive(s->spBg, false);
    }
    Close();
  });
}

// Brings back the dialog that Reveal has hidden, with the counter at the balance before the win.
// The progress part stays away because its count has already run.
void DialogWin::ReStart() {
  addMoneyNum = reward;
  SetLabel(labelMoney, std::to_string(Saved(LocalDataType::Money, 0) - reward));
  ShowButton();
  DialogFlow::SetActive(progressObj, false);
  gameObject().SetActive(true);
}
