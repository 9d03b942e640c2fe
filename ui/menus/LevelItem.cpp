/*
 * Fills the level banner from the saved level on entry and takes it down again on exit. OnEnter
 * rebuilds the texts, pictures and dots from scratch, so it can run on every visit. OnExit starts
 * the exit tween or, without one, goes straight to TweenEnd, which hands over to the HUD.
 */
#include "ui/menus/LevelItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "level/GameManager.h"
#include "progress/LocalDataManager.h"
#include "ui/ShellManager.h"
#include "ui/menus/GameMenu.h"

namespace {
constexpr engine::Color kDone{0.86f, 0.16f, 0.12f, 1};
constexpr engine::Color kAhead{1, 1, 1, 1};
constexpr engine::Color kHere{1, 0.82f, 0.1f, 1};
constexpr float kPulseScale = 1.3f;
constexpr float kPulseTime = 0.3f;

// A scene type of 3 gives "UI_zhuti_03"; a level without a table row uses type 1.
std::string ThemeSprite(int level) {
  const auto* row = GameManager::GetGameLevel(level);
  return "UI_zhuti_0" + std::to_string(row ? row->sceneType : 1);
}
}  // namespace

void LevelItem::ReadFields(LevelItem& l, engine::FieldReader& r) {
  if (r.Has("label")) r.Ref("label", l.label);
  if (r.Has("icon")) r.RefList("icon", l.icon);
  if (r.Has("bullet")) r.RefList("bullet", l.bullet);
  if (r.Has("boss")) r.RefList("boss", l.boss);
  if (r.Has("tween")) r.Ref("tween", l.tween);
}

void LevelItem::OnEnter() {
  gameObject().SetActive(true);
  isShow = true;
  if (auto* group = gameObject().GetComponent<engine::ui::CanvasGroup>()) group->SetAlpha(1);
  if (tween) tween->Pause();

  const int L = LocalDataManager::GetLocalData(LocalDataType::Level, 1);
  if (label) label->SetText("LEVEL " + std::to_string(L));
  if (icon.size() > 0 && icon[0]) icon[0]->SetSpriteName(ThemeSprite(L));
  if (icon.size() > 1 && icon[1]) icon[1]->SetSpriteName(ThemeSprite(L + 10));

  // The pulse of the previous visit is dropped rather than only paused, so visits do not pile
  // up looping tweens on the dots.
  engine::Tweens::Kill("startMenu0");
  engine::Tweens::Kill("startMenu1");

  // Place within the block of ten, from 0: level 1 gives 0, level 10 gives 9 and level 23 gives 2.
  // Adding kDots keeps the result in range for a level below 1.
  const int p = ((L - 1) % kDots + kDots) % kDots;
  if (p > 4 && !boss.empty() && boss[0]) boss[0]->SetSpriteName("UI_jindu_boss_02");
  for (int i = 0; i < static_cast<int>(bullet.size()) && i < kDots; ++i) {
    engine::ui::Image* dot = bullet[static_cast<size_t>(i)];
    if (!dot) continue;
    // A killed pulse can leave its dot at any size up to 1.3, so each dot goes back to normal
    // before a new pulse starts.
    dot->transform().SetLocalScale({1, 1, 1});
    dot->SetColor(i < p ? kDone : kAhead);
    if (i != p) continue;
    // Loops without end; the tags are what lets the next OnEnter find and kill both pulses.
    engine::Tweens::Scale(dot->transform(), kPulseScale, kPulseTime)
        ->SetLoops(-1, engine::LoopType::Yoyo)
        .SetTag("startMenu0");
    engine::Tweens::Color(*dot, dot->gameObject(), kHere, kPulseTime)
        ->SetLoops(-1, engine::LoopType::Yoyo)
        .SetTag("startMenu1");
  }
}

void LevelItem::OnExit() {
  if (tween)
    tween->Restart();
  else
    TweenEnd();  // no exit animation in this template: the banner goes at once
}

// isShow turns false last, so it still reads true while ShowHpObj runs.
void LevelItem::TweenEnd() {
  gameObject().SetActive(false);
  if (ShellManager::Instance)
    if (auto* hud = dynamic_cast<GameMenu*>(ShellManager::Instance->GetMenu(E_MenuType::GameMenu))) hud->ShowHpObj();
  isShow = false;
}
