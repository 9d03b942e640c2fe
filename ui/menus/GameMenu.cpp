/*
 * Runs the battle HUD: money, health, waves, enemies left, weapon slots, helmets, keys and hints.
 * OnEnter resets the parts, starts the game through GameManager and then lays out the wave bars,
 * whose number comes from the mode manager. While isShow is set, Update reads the running values
 * and writes them out, some of them on slower timers; the Show methods and Refresh handle single
 * events. The key pickup and the idle prompt each stretch over several calls, linked by flyingKey_
 * and by infoTime and tapIdleTime.
 */
#include "ui/menus/GameMenu.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "fx/AudioManager.h"
#include "fx/FxMananger.h"
#include "fx/MyKeyFx.h"
#include "level/GameManager.h"
#include "level/ModeStateManager.h"
#include "level/SupplyManager.h"
#include "player/Player.h"
#include "progress/LocalDataManager.h"
#include "ui/ShellManager.h"
#include "ui/SpringPosition.h"
#include "ui/UIUtils.h"
#include "ui/menus/DialogFlow.h"
#include "ui/menus/GameItem.h"
#include "ui/menus/LevelItem.h"

void GameMenu::ReadFields(GameMenu& m, engine::FieldReader& r) {
  ShellMenu::ReadFields(m, r);
  if (r.Has("upObj")) r.Ref("upObj", m.upObj);
  if (r.Has("boxObj")) r.Ref("boxObj", m.boxObj);
  if (r.Has("itemObj")) r.Ref("itemObj", m.itemObj);
  if (r.Has("hpImage")) r.Ref("hpImage", m.hpImage);
  if (r.Has("items")) r.RefList("items", m.items);
  if (r.Has("waveImages")) r.RefList("waveImages", m.waveImages);
  if (r.Has("labelLevel")) r.Ref("labelLevel", m.labelLevel);
  if (r.Has("labelMoney")) r.Ref("labelMoney", m.labelMoney);
  if (r.Has("labelEnemy")) r.Ref("labelEnemy", m.labelEnemy);
  if (r.Has("imageMoney")) r.Ref("imageMoney", m.imageMoney);
  if (r.Has("moneyRoot")) r.Ref("moneyRoot", m.moneyRoot);
  if (r.Has("keyArry")) r.RefList("keyArry", m.keyArry);
  if (r.Has("keyBg")) r.RefList("keyBg", m.keyBg);
  if (r.Has("keyRoot")) r.Ref("keyRoot", m.keyRoot);
  if (r.Has("keyTweener")) r.Ref("keyTweener", m.keyTweener);
  if (r.Has("keyObj")) r.Ref("keyObj", m.keyObj);
  if (r.Has("helmetObj")) r.RefList("helmetObj", m.helmetObj);
  if (r.Has("helmetImage")) r.RefList("helmetImage", m.helmetImage);
  if (r.Has("pauseObj")) r.Ref("pauseObj", m.pauseObj);
  if (r.Has("infoObj")) r.Ref("infoObj", m.infoObj);
  if (r.Has("tutorShoot")) r.Ref("tutorShoot", m.tutorShoot);
  if (r.Has("tutorHide")) r.Ref("tutorHide", m.tutorHide);
  if (r.Has("tutorSlide")) r.Ref("tutorSlide", m.tutorSlide);
  if (r.Has("tutorHand")) r.Ref("tutorHand", m.tutorHand);
}

void GameMenu::Init() {
  // OnEnter comes here on each visit, but the slot numbers and completion callbacks need setting
  // up only once.
  if (IsInit) return;
  IsInit = true;
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i]) items[i]->Set(static_cast<int>(i));
  // TapIdleLeave picks tweens[2] by position, so the order in which Collect finds the animations
  // matters.
  tweens.clear();
  if (infoObj) engine::TweenAnimation::Collect(*infoObj, tweens);
  // Once a fade of the prompt has run out it is gone: it no longer takes touches.
  for (engine::TweenAnimation* t : tweens)
    if (t->settings().type == engine::TweenAnimationType::Fade && t->settings().toFloat <= 0)
      t->SetOnComplete([this] { DialogFlow::SetActive(infoObj, false); });
}

void GameMenu::OnEnter() {
  ShellManager* shell = ShellManager::Instance;
  if (shell && shell->levelItem) shell->levelItem->OnExit();
  if (AudioManager* audio = AudioManager::Instance) {
    audio->StopSound(SoundIds::Bgm_menu);
    audio->PlayBg();
  }
  for (engine::GameObject* o : {tutorShoot, tutorHide, tutorSlide}) DialogFlow::SetActive(o, false);
  DialogFlow::SetActive(tutorHand, true);
  DialogFlow::SetActive(infoObj, false);
  infoTime = 0;
  if (hpImage) hpImage->gameObject().SetActive(false);
  if (labelLevel) labelLevel->gameObject().SetActive(false);
  Init();
  ShellMenu::OnEnter();
  GameManager* gm = GameManager::Instance;
  const int money = LocalDataManager::GetLocalData(LocalDataType::Money, 0);
  if (gm) gm->moneyNum = money;
  if (labelMoney) labelMoney->SetText(std::to_string(money));
  level = LocalDataManager::GetLocalData(LocalDataType::Level, 1);
  if (labelLevel) labelLevel->SetText("LEVEL " + std::to_string(level));
  if (labelEnemy) labelEnemy->SetText("0");
  // Differs from the health of a living player, so the next Update fills the bar.
  hp = -1;
  // The effects manager holds a plain pointer to this menu, which OnDestroy has to take back.
  if (gm && gm->fxManager) gm->fxManager->coinReceiver = this;
  if (gm) gm->StartGame();
  ShowAll();
  isShow = true;
  HideAllItem();
  InitWave();
  for (engine::GameObject* o : helmetObj) DialogFlow::SetActive(o, false);
  for (engine::ui::Image* i : helmetImage)
    if (i) i->gameObject().SetActive(false);
  for (engine::GameObject* k : keyArry) DialogFlow::SetActive(k, false);
  // The key panel shows itself only while a key comes in.
  if (keyTweener) keyTweener->transform().SetLocalScale(engine::Vector3{0});
  if (keyObj) keyObj->gameObject().SetActive(false);
}

// Clears the pointer only if it is still this menu's: another may have registered since, and its
// entry must stay.
void GameMenu::OnDestroy() {
  GameManager* gm = GameManager::Instance;
  if (gm && gm->fxManager && gm->fxManager->coinReceiver == this) gm->fxManager->coinReceiver = nullptr;
}

void GameMenu::OnExit() {
  isShow = false;
  ShellMenu::OnExit();
}

// Despite the name, only the level label comes on here; OnEnter has hidden it.
void GameMenu::ShowHpObj() {
  if (labelLevel) labelLevel->gameObject().SetActive(true);
}

void GameMenu::ShowAll() {
  for (engine::GameObject* o : {upObj, boxObj, itemObj}) DialogFlow::SetActive(o, true);
}

void GameMenu::HideAll() {
  for (engine::GameObject* o : {upObj, boxObj, itemObj}) DialogFlow::SetActive(o, false);
}

void GameMenu::HideAllItem() {
  for (GameItem* item : items)
    if (item) item->gameObject().SetActive(false);
}

void GameMenu::ShowGameItem(int index, int gunId) {
  if (index < 0 || index >= static_cast<int>(items.size()) || !items[static_cast<size_t>(index)]) return;
  items[static_cast<size_t>(index)]->Show(gunId);
}

// A -1 in gunArry marks an empty place, shown here with its placeholder until UpdateSupply takes
// it away. The loop stops at the shorter of the two lists.
void GameMenu::ShowSupply() {
  GameManager* gm = GameManager::Instance;
  SupplyManager* supply = gm ? gm->supplyManager : nullptr;
  if (!supply) return;
  for (size_t i = 0; i < items.size() && i < supply->gunArry.size(); ++i) {
    if (!items[i]) continue;
    if (supply->gunArry[i] == -1) {
      items[i]->ShowNoObj();
    } else {
      items[i]->Show(supply->gunArry[i]);
      items[i]->ShowNormal();
    }
  }
}

// Ends the display begun by ShowSupply: empty slots vanish at once, the crate after
// kHideCrateDelay.
void GameMenu::UpdateSupply() {
  GameManager* gm = GameManager::Instance;
  SupplyManager* supply = gm ? gm->supplyManager : nullptr;
  if (!supply) return;
  for (size_t i = 0; i < items.size() && i < supply->gunArry.size(); ++i)
    if (items[i] && supply->gunArry[i] == -1) items[i]->gameObject().SetActive(false);
  Invoke(&GameMenu::HideSupplyCrate, kHideCrateDelay);
}

void GameMenu::HideSupplyCrate() {
  if (GameManager* gm = GameManager::Instance) gm->HideSupply();
}

// All bars are hidden and emptied first, so a wave count below 1 or above the number of images
// leaves none showing.
void GameMenu::InitWave() {
  for (engine::ui::Image* w : waveImages) {
    if (!w) continue;
    w->gameObject().SetActive(false);
    w->SetFillAmount(0);
  }
  GameManager* gm = GameManager::Instance;
  const int n = gm && gm->modeManager ? gm->modeManager->realWaveMaxNum : 0;
  if (n < 1 || n > static_cast<int>(waveImages.size())) return;
  const engine::Vector3 first = waveImages[0] ? waveImages[0]->transform().localPosition() : engine::Vector3{0};
  for (int i = 0; i < n; ++i) {
    engine::ui::Image* w = waveImages[static_cast<size_t>(i)];
    if (!w) continue;
    w->gameObject().SetActive(true);
    // Centres the row on x = 0: three bars sit at -kWaveSpacing, 0 and +kWaveSpacing, two sit half
    // a spacing to either side. Height and depth come from the first image.
    w->transform().SetLocalPosition(
        {kWaveSpacing * static_cast<float>(i) - kWaveSpacing / 2 * static_cast<float>(n - 1), first.y, first.z});
  }
}

// realWaveNum serves as a zero-based index. Only the current wave's bar is written, so earlier
// ones keep their last fill.
void GameMenu::Refresh() {
  GameManager* gm = GameManager::Instance;
  if (!gm || !gm->modeManager) return;
  const int wave = gm->modeManager->realWaveNum;
  if (wave >= 0 && wave < static_cast<int>(waveImages.size()) && waveImages[static_cast<size_t>(wave)])
    waveImages[static_cast<size_t>(wave)]->SetFillAmount(gm->GetProgress());
  if (labelEnemy) labelEnemy->SetText(std::to_string(std::max(0, gm->GetEnemy())));
}

bool GameMenu::CanPause() const {
  GameManager* gm = GameManager::Instance;
  ShellManager* shell = ShellManager::Instance;
  const bool banner = shell && shell->levelItem && shell->levelItem->isShow;
  return gm && gm->isGameStart && !banner;
}

// Update refreshes the button only every kPauseCheck seconds, so CanPause is asked again at the
// tap. upObj must be visible too, which rules out a pause after HideAll.
void GameMenu::PauseAction() {
  if (!CanPause() || !upObj || !upObj->activeInHierarchy()) return;
  DialogFlow::Click();
  if (ShellManager* shell = ShellManager::Instance) shell->ShowDialogPause();
}

// helmetIndex tells the kind worn, and the clamp keeps it a valid index into the two counts. As
// many helmetObj entries show as there are pieces left of both kinds.
void GameMenu::ShowHelmet() {
  GameManager* gm = GameManager::Instance;
  const Player* player = gm ? gm->player : nullptr;
  if (!player) return;
  const int h = std::clamp(player->helmetIndex, 0, 1);
  const int c = player->helmetNum[0] + player->helmetNum[1];
  for (size_t i = 0; i < helmetObj.size(); ++i) DialogFlow::SetActive(helmetObj[i], static_cast<int>(i) < c);
  if (helmetImage.size() < 2 || !helmetImage[0] || !helmetImage[1]) return;
  engine::ui::Image& icon0 = *helmetImage[0];
  engine::ui::Image& icon1 = *helmetImage[1];
  if (c <= 0) {
    icon0.gameObject().SetActive(false);
    icon1.gameObject().SetActive(false);
  } else if (player->helmetNum[static_cast<size_t>(h)] == c) {
    // All that is left is of the kind worn, so one icon is enough: counts of 2 and 0 with h = 0
    // show the helmet sprite alone.
    icon0.SetSpriteName(h == 1 ? "game_armor_s" : "game_helmet_s");
    icon0.gameObject().SetActive(true);
    icon1.gameObject().SetActive(false);
  } else {
    // Icon 0 is the kind worn, icon 1 the other.
    helmetImage[static_cast<size_t>(h)]->SetSpriteName("game_helmet_s");
    // With h = 1 the helmet sprite goes to image 1 and the armour sprite to image 0.
    helmetImage[static_cast<size_t>(1 - h)]->SetSpriteName("game_armor_s");
    icon0.gameObject().SetActive(true);
    icon1.gameObject().SetActive(true);
  }
}

// num counts the new key too: at num = 3, keys 0 and 1 sit in the panel and key 2 flies. The panel
// starts from scale zero and would scale a child with it, so the key flies under keyRoot and joins
// the panel in KeyLanded.
void GameMenu::ShowKey(const engine::Vector3& pos, int num) {
  ShellManager* shell = ShellManager::Instance;
  engine::Transform* panel = keyTweener ? &keyTweener->transform() : nullptr;
  // Where the key was picked up, on the canvas, in the flight layer's own space.
  engine::Vector3 start{0, 0, 0};
  DialogFlow::SetActive(keyRoot, true);
  if (shell && shell->utils && keyRoot)
    start = keyRoot->transform().InverseTransformPoint(
        shell->transform().TransformPoint(shell->utils->ConvertObjToViewPos(pos)));
  const int index = num - 1;
  for (size_t i = 0; i < keyArry.size(); ++i) {
    engine::GameObject* key = keyArry[i];
    if (!key) continue;
    if (static_cast<int>(i) < index) {  // the keys held before sit in their slots at once
      // Shown first: a UI object lays itself out when it comes up.
      key->SetActive(true);
      // This also takes in an earlier key still in flight, whose landing is cancelled further
      // down.
      if (panel) key->transform().SetParent(panel, false);
      if (i < keyBg.size() && keyBg[i]) key->transform().SetLocalPosition(keyBg[i]->transform().localPosition());
      key->transform().SetLocalScale(engine::Vector3{1});
    } else {
      key->SetActive(false);
    }
  }
  if (index < 0 || index >= static_cast<int>(keyArry.size()) || !keyArry[static_cast<size_t>(index)]) return;
  engine::GameObject& key = *keyArry[static_cast<size_t>(index)];
  if (keyObj) {
    keyObj->target = &key.transform();
    keyObj->gameObject().SetActive(true);
  }
  key.SetActive(true);
  if (keyRoot) key.transform().SetParent(&keyRoot->transform(), false);
  key.transform().SetLocalPosition(start);
  key.transform().SetLocalScale(engine::Vector3{1});
  const size_t slot = static_cast<size_t>(index);
  // Without a slot the key's target is its starting point. The slot's position is local to its own
  // parent, so it fits only while that space lines up with keyRoot's.
  const engine::Vector3 to = slot < keyBg.size() && keyBg[slot] ? keyBg[slot]->transform().localPosition() : start;
  SpringPosition::BeginLocalPosition(key, to, kKeySpring);
  if (keyTweener) {
    keyTweener->transform().SetLocalScale(engine::Vector3{0});
    keyTweener->PlayForward();
  }
  flyingKey_ = index;
  // The timer of an earlier key must not cut short the flight of this one.
  CancelInvoke(&GameMenu::KeyLanded);
  Invoke(&GameMenu::KeyLanded, kKeyLand);
}

// A flyingKey_ of -1 means no key is on its way. The key moves under the panel before
// PlayBackwards, so that it follows the panel's closing animation.
void GameMenu::KeyLanded() {
  if (flyingKey_ < 0 || flyingKey_ >= static_cast<int>(keyArry.size())) return;
  engine::GameObject* key = keyArry[static_cast<size_t>(flyingKey_)];
  flyingKey_ = -1;
  if (key && keyTweener) key->transform().SetParent(&keyTweener->transform(), false);
  if (keyObj) keyObj->gameObject().SetActive(false);
  if (keyTweener) keyTweener->PlayBackwards();
}

void GameMenu::ShowCoin(int money, int addNum, const engine::Vector3& pos) {
  ShellManager* shell = ShellManager::Instance;
  if (!shell || !shell->utils || !moneyRoot) return;
  shell->utils->initPos = shell->utils->ConvertObjToViewPos(pos);
  shell->utils->ShowCoin(*moneyRoot, money, addNum, labelMoney, imageMoney, false);
}

void GameMenu::HideTutorHand() { DialogFlow::SetActive(tutorHand, false); }

// The first level teaches by hints: shoot from cover, drag to find the first enemy, and let
// go to hide once the enemies have turned to fight back.
void GameMenu::UpdateTutor() {
  // At most one hint shows: shooting while the state is Third, otherwise sliding until
  // isChangeAIIndex is set, and after that hiding while isTutorPause holds.
  GameManager* gm = GameManager::Instance;
  if (level != 1 || !gm || !gm->isGameStart || !gm->player) return;
  const bool third = gm->player->State == E_PlayerState::Third;
  const bool slide = !third && !gm->isChangeAIIndex;
  const bool hide = !third && !slide && gm->isTutorPause;
  DialogFlow::SetActive(tutorShoot, third);
  DialogFlow::SetActive(tutorSlide, slide);
  DialogFlow::SetActive(tutorHide, hide);
}

// Later levels: a player who sits in cover for 10 s is reminded how to fight.
void GameMenu::UpdateIdle(float dt) {
  GameManager* gm = GameManager::Instance;
  if (level == 1 || !gm || !gm->player) return;
  if (gm->isGameStart && gm->player->State == E_PlayerState::Third) {
    infoTime += dt;
    if (infoTime > kIdlePrompt) {
      // Starting the count again lets the prompt return after another kIdlePrompt seconds in
      // cover.
      infoTime = 0;
      if (infoObj) {
        infoObj->SetActive(true);
        infoObj->transform().SetLocalScale(engine::Vector3{0});
        // An earlier fade may have left the group transparent.
        SetPromptOpaque();
        engine::TweenAnimation::RestartGroup(*infoObj, 0);
      }
    }
  } else if (infoTime != 0) {
    // This also zeroes infoTime, so it is not repeated on the frames that follow.
    TapIdleLeave();
  }
}

// The prompt's fades work on its canvas group: opaque white is full alpha there.
void GameMenu::SetPromptOpaque() {
  if (auto* group = infoObj ? infoObj->GetComponent<engine::ui::CanvasGroup>() : nullptr) group->SetAlpha(1);
}

// Sets full size at once, even if the opening animation is still running. The hold time starts
// over here; TapIdleUpdate adds to it and ends the hold once it passes kIdleHold.
void GameMenu::TapIdle() {
  if (!infoObj) return;
  infoObj->transform().SetLocalScale(engine::Vector3{1});
  tapIdleTime = 0;
  engine::TweenAnimation::RestartGroup(*infoObj, 2);
}

void GameMenu::TapIdleUpdate() {
  tapIdleTime += world().time().deltaTime;
  if (tapIdleTime > kIdleHold) TapIdleLeave();
}

void GameMenu::TapIdleLeave() {
  infoTime = 0;
  // A tapIdleTime above zero means a hold was under way; without one only the timers are reset.
  if (tapIdleTime > 0 && infoObj) {
    // The 2 here is a place in tweens, while the 1 below is the number handed to RestartGroup.
    if (tweens.size() > 2 && tweens[2]) tweens[2]->Pause();
    engine::TweenAnimation::RestartGroup(*infoObj, 1);
  }
  tapIdleTime = 0;
}

void GameMenu::Update() {
  if (!isShow) return;
  GameManager* gm = GameManager::Instance;
  const float dt = world().time().deltaTime;
  pauseTime += dt;
  if (pauseTime >= kPauseCheck) {
    pauseTime = 0;
    DialogFlow::SetActive(pauseObj, CanPause());
  }
  fTime += dt;
  if (fTime >= kMoneyRefresh) {
    fTime = 0;
    ShellManager* shell = ShellManager::Instance;
    // While stopUpdateMoney is set, the label is left to other writers, such as the coin fly that
    // ShowCoin hands it to.
    if (gm && labelMoney && !(shell && shell->stopUpdateMoney)) labelMoney->SetText(std::to_string(gm->moneyNum));
  }
  UpdateTutor();
  UpdateIdle(dt);
  // The bar is redrawn only on a change. Health of 30 with an hpMax of 120 gives a fill of 0.25;
  // the hpMax test avoids dividing by zero.
  if (gm && gm->player && gm->player->hp != hp) {
    hp = gm->player->hp;
    if (hpImage && gm->hpMax > 0) hpImage->SetFillAmount(static_cast<float>(hp) / static_cast<float>(gm->hpMax));
  }
}
