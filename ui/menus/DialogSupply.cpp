/*
 * Runs the supply crate's dialog, where the first pick is free and a further one is offered for a
 * video. Set gives each item an id from the supply manager and starts Enter, which brings in the
 * panel and items and then raises IsStart; Update and CloseAction do nothing before that. While
 * the player decides, Update sends a shine round the items through Highlight. Select counts a
 * pick, and ItemDone closes the dialog or shows its close button. CloseAction tidies the HUD slots
 * and has the supply manager end the supply.
 */
#include "ui/menus/DialogSupply.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "fx/AudioManager.h"
#include "fx/MyLight.h"
#include "host/FlurryEvent.h"
#include "host/Platform.h"
#include "level/GameManager.h"
#include "player/Player.h"
#include "ui/ShellManager.h"
#include "ui/UIUtils.h"
#include "ui/menus/DialogFlow.h"
#include "ui/menus/GameItem.h"
#include "ui/menus/GameMenu.h"
#include "ui/menus/SupplyItem.h"

namespace {
const engine::Vector3 kPanelFrom{0, -240, 0};
const engine::Vector3 kPanelAt{0, 75, 0};
constexpr float kPanelScale = 1.1f;
constexpr float kButtonPunchTime = 0.5f;
// Null unless the game menu is the active one, so callers have to check it.
GameMenu* Hud() {
  ShellManager* shell = ShellManager::Instance;
  return shell && shell->IsActive(E_MenuType::GameMenu) ? dynamic_cast<GameMenu*>(shell->activeMenu) : nullptr;
}
SupplyManager* Supplies() {
  GameManager* gm = GameManager::Instance;
  return gm ? gm->supplyManager : nullptr;
}
}  // namespace

void DialogSupply::ReadFields(DialogSupply& d, engine::FieldReader& r) {
  UIDialog::ReadFields(d, r);
  if (r.Has("items")) r.RefList("items", d.items);
  if (r.Has("lights")) r.RefList("lights", d.lights);
  if (r.Has("labelMoney")) r.Ref("labelMoney", d.labelMoney);
  if (r.Has("image")) r.Ref("image", d.image);
  if (r.Has("tsArry")) r.RefList("tsArry", d.tsArry);
  if (r.Has("bg")) r.Ref("bg", d.bg);
  if (r.Has("buttonClose")) r.Ref("buttonClose", d.buttonClose);
  if (r.Has("hint")) r.Ref("hint", d.hint);
  r.Read("animTime", d.animTime);
}

void DialogSupply::Set() {
  noBack = true;
  if (AudioManager* audio = AudioManager::Instance) audio->PlaySound(SoundIds::Ui_supplybox);
  GameManager* gm = GameManager::Instance;
  if (GameMenu* hud = Hud()) hud->ShowSupply();
  if (gm && gm->player) gm->player->ShowHpProgress();
  selectNum = 0;
  // Counts the items really offered, which may be fewer than items.size(); ItemDone compares the
  // picks with it.
  offerNum = 0;
  if (SupplyManager* supply = Supplies()) ans = supply->GetSupply();
  for (size_t i = 0; i < items.size(); ++i) {
    SupplyItem* item = items[i];
    if (!item) continue;
    item->dialog = this;
    // Items beyond the end of the answer count as having no supply and are hidden.
    const int id = i < ans.size() ? ans[i] : SupplyManager::kNoSupply;
    if (id == SupplyManager::kNoSupply) {
      item->gameObject().SetActive(false);  // nothing the table could offer here
      continue;
    }
    ++offerNum;
    item->Set(static_cast<int>(i), id);
    // Starts at nothing; Enter scales it up when its turn comes.
    item->transform().SetLocalScale(engine::Vector3{0});
    Platform::FlurryLogEventMap(FlurryTitle::Supply, FlurryEvent::Supply_Appear, "id:" + std::to_string(id));
  }
  if (labelMoney) labelMoney->SetText(std::to_string(gm ? gm->moneyNum : 0));
  DialogFlow::SetActive(buttonClose, false);
  if (hint) hint->SetText("PICK ONE FOR FREE");
  IsStart = false;
  StartCoroutine(Enter());
}

// The panel rises and grows first, then the items pop up one after another. With three items this
// takes five times animTime: one for the panel, one for each item and one at the end.
engine::Routine DialogSupply::Enter() {
  if (bg) {
    bg->SetLocalScale(engine::Vector3{0});
    bg->SetLocalPosition(kPanelFrom);
    engine::Tweens::LocalMove(*bg, kPanelAt, animTime);
    engine::Tweens::Scale(*bg, kPanelScale, animTime)->SetEase(engine::Ease::InCirc);
  }
  co_await engine::WaitForSeconds(animTime);
  for (SupplyItem* item : items) {
    // Hidden items take no turn, so they leave no gap in the rhythm.
    if (!item || !item->gameObject().activeSelf()) continue;
    engine::Tweens::Scale(item->transform(), 1.0f, animTime);
    co_await engine::WaitForSeconds(animTime);
  }
  co_await engine::WaitForSeconds(animTime);
  IsStart = true;
  // The shine starts at the third item, with one second already counted towards kIdleHighlight.
  nowIndex = 2;
  fTime = 1;
}

bool DialogSupply::ItemShown(int index) const {
  return index >= 0 && index < static_cast<int>(items.size()) && items[static_cast<size_t>(index)] &&
         items[static_cast<size_t>(index)]->gameObject().activeSelf();
}

void DialogSupply::Update() {
  if (!IsStart || isClose) return;
  fTime += world().time().deltaTime;
  if (fTime < kIdleHighlight) return;
  // The shine walks 2 → 1 → 0 → 2 over the items still shown.
  if (ItemShown(nowIndex)) ShowSupplyAnim(nowIndex);
  // Needed for the case where the item was not shown, as ShowSupplyAnim then had no chance to
  // reset the timer.
  fTime = 0;
  const int n = static_cast<int>(items.size());
  // Steps back to the next shown item. With three items, 0 gives (0 + 3 - 1) % 3 = 2. The step
  // limit ends the search when none is shown.
  for (int step = 0; step < 3 && n > 0; ++step) {
    nowIndex = (nowIndex + n - 1) % n;
    if (ItemShown(nowIndex)) break;
  }
}

void DialogSupply::ShowSupplyAnim(int index) {
  if (index < 0 || index >= static_cast<int>(items.size()) || !items[static_cast<size_t>(index)]) return;
  fTime = 0;
  StartCoroutine(Highlight(index));
}

// Punches the button first if it is visible, then restarts the item's light and punches the item
// itself.
engine::Routine DialogSupply::Highlight(int index) {
  SupplyItem* item = items[static_cast<size_t>(index)];
  if (item->button && item->button->activeInHierarchy()) {
    engine::Tweens::PunchScale(item->button->transform(), engine::Vector3{0.1f}, kButtonPunchTime, 1, 0.1f);
    co_await engine::WaitForSeconds(kButtonPunchTime);
  }
  if (static_cast<size_t>(index) < lights.size() && lights[static_cast<size_t>(index)])
    lights[static_cast<size_t>(index)]->ReStart();
  // The item may have been hidden during the wait above.
  if (!item->gameObject().activeSelf()) co_return;
  // Back to full size first, so the punch does not build on a scale left by an earlier tween.
  item->transform().SetLocalScale({1, 1, 1});
  engine::Tweens::PunchScale(item->transform(), engine::Vector3{0.1f}, kButtonPunchTime, 1, 0.1f);
}

void DialogSupply::Select(int id) {
  // The first pick turns the other shown items into video offers. Later picks just raise the
  // count, so the offer is logged once.
  if (selectNum == 0) {
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i] && static_cast<int>(i) != id && items[i]->gameObject().activeSelf())
        DialogFlow::SetActive(items[i]->button, true);
    Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdButtonShow, "Ads_Reward_Supply");
    if (hint) hint->SetText("ONE MORE FOR A VIDEO");
  }
  ++selectNum;
}

void DialogSupply::ShowCoin(int id, int money, int coin) {
  ShellManager* shell = ShellManager::Instance;
  if (!shell || !shell->utils) return;
  engine::Transform* from =
      id >= 0 && static_cast<size_t>(id) < tsArry.size() ? tsArry[static_cast<size_t>(id)] : nullptr;
  // Without a start point of its own, the coin flight begins at the item; an id outside both lists
  // shows no coins.
  if (!from && id >= 0 && static_cast<size_t>(id) < items.size() && items[static_cast<size_t>(id)])
    from = &items[static_cast<size_t>(id)]->transform();
  if (from) shell->utils->ShowCoin(*from, money, coin, labelMoney, image, true);
}

void DialogSupply::ItemDone() {
  // Has to come before CloseAction, which returns at once while IsStart is false.
  IsStart = true;
  // With one item offered, the first pick closes the dialog. With three, the first pick shows the
  // close button and the third closes it.
  if (selectNum >= offerNum) {
    CloseAction();
    return;
  }
  if (selectNum == 1) DialogFlow::SetActive(buttonClose, true);
}

// The HUD item for a slot, or null when the game menu is not active, the slot is out of range or
// the entry is empty.
engine::Transform* DialogSupply::HudSlot(int slot) const {
  GameMenu* hud = Hud();
  if (!hud || slot < 0 || slot >= static_cast<int>(hud->items.size()) || !hud->items[static_cast<size_t>(slot)])
    return nullptr;
  return &hud->items[static_cast<size_t>(slot)]->transform();
}

void DialogSupply::CloseAction() {
  if (!IsStart || isClose) return;
  isClose = true;
  DialogFlow::Click();
  Close();
  SupplyManager* supply = Supplies();
  if (GameMenu* hud = Hud(); hud && supply) {
    // A HUD slot whose gunArry entry is -1 is hidden; the loop stops at the shorter of the two
    // lists.
    for (size_t i = 0; i < hud->items.size() && i < supply->gunArry.size(); ++i)
      if (hud->items[i] && supply->gunArry[i] == -1) hud->items[i]->gameObject().SetActive(false);
  }
  // The fight goes on; the crate goes half a second later and a held-back boss wave starts.
  if (supply) supply->CloseSupply();
}
