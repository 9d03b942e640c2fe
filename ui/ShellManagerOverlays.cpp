// The shell's dialogs, the end of a level, the screen transition and flashes, and the
// overlays gameplay fires (damage numbers, head-shot banners, arrows, hit marker, aim).

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/DeviceInfo.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "host/Platform.h"
#include "level/GameManager.h"
#include "level/ModeStateManager.h"
#include "player/Player.h"
#include "player/ResourceCache.h"
#include "ui/ChangeUI.h"
#include "ui/ShellManager.h"
#include "ui/UIDialog.h"
#include "ui/menus/DamageItem.h"
#include "ui/menus/GameMenu.h"
#include "ui/menus/HeadShotItem.h"
#include "ui/menus/SupplyItem.h"
#include "util/HelpUtil.h"

using engine::GameObject;

namespace {
constexpr float kResultDelay = 3;
constexpr float kLoseDelay = 2;
constexpr float kBlackDelay = 0.2f;
// HideBlack switches the flash overlay off after this long, whatever the length of its fades.
constexpr float kFlashTime = 1;
constexpr float kStopMoneyTime = 3;
constexpr float kAimPulseScale = 0.5f;
}  // namespace

// ---------------------------------------------------------------- dialogs

UIDialog* ShellManager::ShowDialog(std::string_view templatePath) {
  engine::Transform* parent = popupsRoot ? popupsRoot : &transform();
  // A copy made when the level was set up wakes as it moves under the popups, as a new copy
  // would wake in Instantiate.
  GameObject* copy = spares_.Take(templatePath);
  if (copy) {
    copy->transform().SetParent(parent, false);
  } else {
    GameObject* t = engine::Resources::Load(templatePath);
    if (!t) return nullptr;
    copy = engine::Instantiate(*t, parent);
  }
  if (!copy) return nullptr;
  // Stretching sets the anchors to the parent's corners and the offsets to zero, so the dialog
  // fills the popup area.
  PlaceUnder(*copy, *parent, true);
  UIDialog* dialog = copy->GetComponent<UIDialog>();
  // A copy without its dialog component stays where it was placed: nothing to set up or show.
  if (!dialog) return nullptr;
  // A template saved hidden wakes now, so its dialog is on the stack and finds its controller
  // before it is set up.
  if (!copy->activeSelf()) copy->SetActive(true);
  // The hook's key is what follows the last slash: in "UI/Dialog/DialogWin" that slash is at 9, so
  // the name starts at 10 and is "DialogWin". Without a slash rfind gives npos, adding 1 wraps to
  // 0, and the whole path is the name.
  const std::string_view name = templatePath.substr(templatePath.rfind('/') + 1);
  // The hook runs after the dialog has woken and before Show, so what it fills in is there when
  // the dialog appears.
  if (auto it = dialogSetUp.find(name); it != dialogSetUp.end() && it->second) it->second(*dialog);
  dialog->Show();
  return dialog;
}

void ShellManager::PrepareLevelDialogs() {
  // The holder is made once and kept for later levels. It is switched off before any copy is put
  // under it, since a copy made under an active parent would wake at once.
  if (!spareRoot_) {
    GameObject* holder = world().CreateObject("SpareDialogs");
    holder->SetActive(false);
    holder->transform().SetParent(&transform(), false);
    spareRoot_ = &holder->transform();
  }
  // The crate's offer comes at the end of the entry run and at each later segment; a lost
  // level can be revived, so its dialog can come twice.
  const ModeStateManager* modes = GameManager::Instance ? GameManager::Instance->modeManager : nullptr;
  // At least one offer is prepared, also when there is no mode manager or its count is 0.
  const int segments = modes ? std::max(1, modes->realWaveMaxNum) : 1;
  spares_.Prepare(world(), *spareRoot_, "UI/Dialog/DialogSupply", segments);
  spares_.Prepare(world(), *spareRoot_, "UI/Dialog/DialogWin", 1);
  spares_.Prepare(world(), *spareRoot_, "UI/Dialog/DialogLose", 2);
  std::vector<SupplyItem*> items;
  // The spares sit under an inactive holder, so the search has to include inactive objects.
  spareRoot_->gameObject().GetComponentsInChildren(items, true);
  for (SupplyItem* item : items) item->MakeRoom();
  // Every dialog the level may show goes under the popups: room for all of them at once.
  if (popupsRoot) popupsRoot->ReserveChildren(popupsRoot->childCount() + segments + 3 + 4);
}

UIDialog* ShellManager::ShowDialogWin() {
  UIDialog* d = ShowDialog("UI/Dialog/DialogWin");
  if (d) dialogWin = d;
  return d;
}
UIDialog* ShellManager::ShowDialogReward() { return ShowDialog("UI/Dialog/DialogReward"); }
UIDialog* ShellManager::ShowDialogRewardGet(int index, int rewardNum) {
  // Stored before ShowDialog, which runs the set-up hook and Show before it returns.
  rewardGetIndex = index;
  rewardGetNum = rewardNum;
  return ShowDialog("UI/Dialog/DialogRewardGet");
}
UIDialog* ShellManager::ShowDialogLose() { return ShowDialog("UI/Dialog/DialogLose"); }
UIDialog* ShellManager::ShowDialogPause() { return ShowDialog("UI/Dialog/DialogPause"); }
UIDialog* ShellManager::ShowDialogSetting() { return ShowDialog("UI/Dialog/DialogSetting"); }
UIDialog* ShellManager::ShowDialogSupply() { return ShowDialog("UI/Dialog/DialogSupply"); }
UIDialog* ShellManager::ShowDialogOpenCard() { return ShowDialog("UI/Dialog/DialogOpenCard"); }
UIDialog* ShellManager::ShowDialogRate() { return ShowDialog("UI/Dialog/DialogRate"); }
UIDialog* ShellManager::ShowDialogExit() { return ShowDialog("UI/Dialog/DialogExit"); }
UIDialog* ShellManager::ShowDialogLikeGame() { return ShowDialog("UI/Dialog/DialogLikeGame"); }
UIDialog* ShellManager::ShowDialogThanks() { return ShowDialog("UI/Dialog/DialogThanks"); }

// ---------------------------------------------------------------- end of a level

void ShellManager::ShowResultDelay() {
  // The effect stays on for the three seconds until ShowResult switches it off.
  if (FxObj) FxObj->SetActive(true);
  Invoke(&ShellManager::ShowResult, kResultDelay);
}

// The reward dialog is tried last in the condition: only for a bonus level, and only with a video
// ready or on a test platform. If one check fails, or the dialog comes back null, the win dialog
// is shown instead.
void ShellManager::ShowResult() {
  if (FxObj) FxObj->SetActive(false);
  const bool bonus = GameManager::Instance && GameManager::Instance->IsAdReward();
  // A copy without the reward dialog still shows the win: a won level must never leave the
  // player on an empty screen.
  if (!(bonus && (Platform::IsVideoAdsReady() || HelpUtil::IsTestPlatform()) && ShowDialogReward())) ShowDialogWin();
}

void ShellManager::ShowLoseDelay(std::function<void()> action) {
  // Only stored here, not run. A second call before the dialog opens replaces the first action.
  loseAction = std::move(action);
  Invoke(&ShellManager::ShowLose, kLoseDelay);
}

void ShellManager::ShowLose() { ShowDialogLose(); }

// ---------------------------------------------------------------- transition and flashes

void ShellManager::PlayBlack(std::function<void()> action) {
  if (!changeUI) {  // no transition in this scene: the switch happens at once
    if (action) action();
    return;
  }
  // Has to be in place before the screen is covered, as the transition takes it from this field.
  // An action still waiting there is replaced.
  changeUI->doneAction = std::move(action);
  changeUI->InitAnima(false);
}

void ShellManager::PlayBlackDelay(std::function<void()> action) {
  if (!changeUI) {
    // Without a transition the delay is kept but nothing covers the screen. There is a single
    // slot, so a second call within the 0.2 s replaces the first action.
    pendingBlack_ = std::move(action);
    Invoke(&ShellManager::StartBlackDelayed, kBlackDelay);
    return;
  }
  changeUI->doneAction = std::move(action);
  changeUI->InitAnima(true);
}

void ShellManager::StartBlackDelayed() {
  // The slot is emptied before the action runs, so an action that calls PlayBlackDelay can store a
  // new one without losing it. A timer that finds the slot empty does nothing.
  auto action = std::move(pendingBlack_);
  pendingBlack_ = nullptr;
  if (action) action();
}

void ShellManager::PlayBlack() {
  if (!tween) return;
  tween->gameObject().SetActive(true);
  // Back to opaque black first, since the fades of an earlier flash may have left the overlay
  // transparent.
  tween->SetColor(engine::Color{0, 0, 0, 1});
  std::vector<engine::TweenAnimation*> fades;
  // Takes only the tweens on the overlay itself, not those of its children.
  engine::TweenAnimation::Collect(tween->gameObject(), fades, false);
  for (engine::TweenAnimation* f : fades) f->Restart();
  Invoke(&ShellManager::HideBlack, kFlashTime);
}

void ShellManager::HideBlack() {
  if (tween) tween->gameObject().SetActive(false);
}

// ---------------------------------------------------------------- HUD relays

// The HUD while it is the active menu; null otherwise.
static GameMenu* ActiveHud(const ShellManager& shell) {
  // The cast guards against a menu registered as GameMenu whose component is of another class;
  // that gives null as well.
  return shell.IsActive(E_MenuType::GameMenu) ? dynamic_cast<GameMenu*>(shell.activeMenu) : nullptr;
}

void ShellManager::GameMenuHide() {
  if (GameMenu* hud = ActiveHud(*this)) hud->HideAll();
}
void ShellManager::GameMenuShow() {
  if (GameMenu* hud = ActiveHud(*this)) hud->ShowAll();
}
void ShellManager::ShowHelmet() {
  if (GameMenu* hud = ActiveHud(*this)) hud->ShowHelmet();
}
void ShellManager::ShowGameItem(int index, int gunId) {
  if (GameMenu* hud = ActiveHud(*this)) hud->ShowGameItem(index, gunId);
}

// ---------------------------------------------------------------- overlays

void ShellManager::ShowDamage(int num, bool isHead) {
  // Body and head hits have a pool and a cursor each, so a run of one kind does not use up the
  // slots of the other.
  auto& pool = isHead ? damageHeadShotItems : damageItems;
  int& cursor = isHead ? damageHeadNum : damageNum;
  if (GameObject* o = pool[static_cast<size_t>(cursor)])
    if (auto* item = o->GetComponent<DamageItem>()) item->Show(num, isHead);
  // The cursor moves on even past an empty slot. After slot 9 comes (9 + 1) % 10 = 0, so the
  // eleventh number takes the first slot again, even if that one is still on screen.
  cursor = (cursor + 1) % kPoolSize;
}

void ShellManager::ShowHeadShot() {
  // Goes through the whole pool, not just the current slot: the others are hidden, so two banners
  // never overlap.
  for (int i = 0; i < kPoolSize; ++i) {
    GameObject* o = headshotItems[static_cast<size_t>(i)];
    auto* item = o ? o->GetComponent<HeadShotItem>() : nullptr;
    if (!item) continue;
    if (i == headShotNum)
      item->Show();
    else
      item->Hide();
  }
  headShotNum = (headShotNum + 1) % kPoolSize;
}

GameObject* ShellManager::GetArrowObj() {
  // Null when the arrow template does not exist, as no cache was made then, or when the cache
  // gives none; the caller has to check.
  GameObject* o = arrowCache ? arrowCache->Get() : nullptr;
  if (o) o->SetActive(true);
  return o;
}

void ShellManager::ReturnArrowObj(GameObject* obj) {
  if (!obj || !arrowCache) return;
  obj->SetActive(false);
  arrowCache->Return(obj);
}

void ShellManager::ReturnAllArrow() {
  if (!arrowCache) return;
  // The arrows are hidden while the cache still lists them as in the scene, so this comes before
  // ReturnAll.
  for (GameObject* o : arrowCache->itemsInScene())
    if (o) o->SetActive(false);
  arrowCache->ReturnAll();
}

// Turns the hit marker by the signed angle between the given view vector and the player's forward
// direction.
void ShellManager::ShowHitInfo(const engine::Vector3& view) {
  GameManager* gm = GameManager::Instance;
  if (!infoRoot || !gm || !gm->playerObj) return;
  const engine::Vector3 f = gm->playerObj->transform().forward();
  // The height is dropped, so a vector pointing straight up or down becomes zero and is turned
  // away below, before the division by its length.
  const engine::Vector3 v{view.x, 0, view.z};
  const float lv = glm::length(v), lf = glm::length(f);
  if (lv < 1e-6f || lf < 1e-6f) return;
  // Rounding can push the quotient just past 1 or -1, where acos gives NaN; the clamp keeps it in
  // range.
  const float a = glm::degrees(std::acos(std::clamp(glm::dot(v, f) / (lv * lf), -1.0f, 1.0f)));
  // acos gives only 0 to 180 degrees, so the side comes from the cross product. With f = (0, 0,
  // 1), v = (1, 0, 0) gives y = -1 and a turn of -90, while v = (-1, 0, 0) gives y = 1 and a turn
  // of 90.
  const bool right = glm::cross(v, f).y > 0;
  infoRoot->transform().SetLocalEulerAngles({0, 0, right ? a : -a});
  if (infoTween) {
    infoTween->SetColor(engine::Color{1, 1, 1, 1});
    std::vector<engine::TweenAnimation*> fades;
    engine::TweenAnimation::Collect(infoTween->gameObject(), fades, false);
    for (engine::TweenAnimation* t : fades) t->Restart();
  }
}

// Keeps one of two aim overlays up, chosen by the gun in use. The activeSelf checks mean that
// repeated calls switch objects only when the overlay changes.
void ShellManager::ShowAim() {
  const bool special = GameManager::Instance && GameManager::Instance->IsAimSpGun();
  if (special) {
    if (aimSp && !aimSp->activeSelf()) {
      aimSp->SetActive(true);
      if (aimBg) aimBg->SetActive(false);
    }
    const Player* player = GameManager::Instance->player;
    // Set on every call, not only at the switch, because the player's state can change while the
    // overlay is up. The manager is not null here, since special requires it.
    if (aimSpImage) aimSpImage->gameObject().SetActive(!(player && player->State == E_PlayerState::Third));
  } else if (aimBg && !aimBg->activeSelf()) {
    aimBg->SetActive(true);
    if (aimSp) aimSp->SetActive(false);
  }
}

void ShellManager::HideAim() {
  if (aimBg) aimBg->SetActive(false);
  if (aimSp) aimSp->SetActive(false);
}

void ShellManager::ShowAimAnim() {
  if (!aimBg) return;
  auto* pulse = aimBg->GetComponent<engine::TweenAnimation>();
  // A pulse already playing is left to finish, so quick repeated calls do not hold it at its first
  // frame.
  if (!pulse || pulse->IsPlaying()) return;
  aimBg->transform().SetLocalScale(engine::Vector3{kAimPulseScale});
  pulse->Restart();
}

void ShellManager::StopAimAnim() {
  if (!aimBg) return;
  // The same scale ShowAimAnim starts from, so the overlay rests there until the next pulse.
  aimBg->transform().SetLocalScale(engine::Vector3{kAimPulseScale});
  if (auto* pulse = aimBg->GetComponent<engine::TweenAnimation>()) pulse->Pause();
}

void ShellManager::StopUpdateMoney() {
  stopUpdateMoney = true;
  Invoke(&ShellManager::ClearStopUpdateMoney, kStopMoneyTime);
}

void ShellManager::ShowBannerBg() {
  if (!bannerBg) return;
  if (!IsInitBanner) {
    // Set before the components are checked, so the bar is measured once at most. If one is
    // missing the bar keeps its own size, and a later change of safe area or density is not picked
    // up.
    IsInitBanner = true;
    auto* bar = bannerBg->GetComponent<engine::ui::RectTransform>();
    auto* shell = gameObject().GetComponent<engine::ui::RectTransform>();
    auto* device = world().GetService<engine::DeviceInfo>();
    if (bar && shell && device) {
      const float bottom = device->safeArea().y;
      // Converts 50 density-independent units to pixels at 160 per inch and adds the safe area's
      // lower edge: 320 dpi with an edge at 30 gives 320 / 160 * 50 + 30 = 130.
      const float d = device->dpi() / 160.0f * 50.0f + bottom;
      engine::ui::ScreenPointToLocalPointInRectangle(*shell, {0, d}, localPoint);
      // Distance from the shell's bottom edge to that point, with local zero in the middle of the
      // shell: a height of 1000 and a local y of -400 give 500 - 400 = 100.
      const float h = shell->rect().height / 2 - std::abs(localPoint.y);
      bar->SetSizeDelta({0, h});
      // Raised by half its height, which puts the bar's lower edge on its anchor when the pivot is
      // in the middle.
      bar->SetAnchoredPosition({0, h / 2});
    }
  }
  bannerBg->SetActive(true);
}

void ShellManager::HideBannerBg() {
  if (bannerBg) bannerBg->SetActive(false);
}
