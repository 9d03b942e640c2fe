/*
 * Resets the game behind the start menu and works out whether the shop deserves a notice. OnEnter
 * starts the menu music, clears what the last level left, arms the tap lock and, from the second
 * entry on, calls InitGame; only then does it ask IsShowRed about the saved progress. PlayAction
 * and ShopAction wait for that lock and then hand over to ShellManager.
 */
#include "ui/menus/StartMenu.h"

#include "enemies/EnemyManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/ComponentRegistry.h"
#include "fx/AudioManager.h"
#include "host/Platform.h"
#include "level/GameManager.h"
#include "level/ModeStateHooks.h"
#include "progress/LocalDataManager.h"
#include "tables/CsvUtils.h"
#include "ui/ShellManager.h"
#include "ui/menus/LevelItem.h"
#include "util/HelpUtil.h"

using _Scripts::CsvDataUtil::CsvUtils;

void StartMenu::ReadFields(StartMenu& m, engine::FieldReader& r) {
  ShellMenu::ReadFields(m, r);
  if (r.Has("redPoint")) r.Ref("redPoint", m.redPoint);
  if (r.Has("fx")) r.Ref("fx", m.fx);
}

// Real time, so the tap lock lasts the same whatever the game's time scale is.
float StartMenu::RealTime() const { return static_cast<float>(world().time().realtimeSinceStartup); }

void StartMenu::OnEnter() {
  ShellMenu::OnEnter();
  ShellManager* shell = ShellManager::Instance;
  if (shell && shell->levelItem) shell->levelItem->OnEnter();
  isClickPlay = false;

  if (AudioManager* audio = AudioManager::Instance) {
    audio->StopBg();
    audio->PlaySound(SoundIds::Bgm_menu);
  }
  if (fx) fx->SetActive(true);

  // The battlefield of the last level is cleared behind the menu.
  if (GameManager* gm = GameManager::Instance; gm && gm->enemyManager) gm->enemyManager->ReturnAll();
  if (auto* hooks = world().GetService<ModeStateHooks>(); hooks && hooks->resetProjectiles) hooks->resetProjectiles();
  if (shell) shell->ReturnAllArrow();

  lockTime = RealTime() + kLockTime;
  if (!isFirst)
    isFirst = true;  // the level was set up at start-up already
  else if (GameManager::Instance)
    GameManager::Instance->InitGame(false);

  const bool red = IsShowRed();
  if (redPoint) redPoint->SetActive(red);
  // The final state of fx: it follows the dot, whatever was set earlier in this entry.
  if (fx) fx->SetActive(red);
}

// Runs from the saved data alone, in three steps that stop at the first hit: characters, gun
// upgrades, then guns to unlock. The last step counts only when a video is ready.
bool StartMenu::IsShowRed() {
  const int money = LocalDataManager::GetLocalData(LocalDataType::Money, 0);
  for (int id = 1; id <= 9; ++id)
    if (!LocalDataManager::IsHaveRole(id) && money >= HelpUtil::rolePrice) return true;
  for (int id : CsvUtils::GetGunIndex()) {
    if (HelpUtil::IsBaseGun(id) || !LocalDataManager::IsHaveGun(id)) continue;
    const auto* gun = CsvUtils::GetGun(id);
    if (!gun) continue;
    const int level = LocalDataManager::GetGunLevel(id);
    // The gun's level is the index of its next upgrade cost. With three costs, level 2 reads the
    // last one and level 3 has nothing left to buy; a negative level is rejected before the cast
    // to size_t.
    if (level >= 0 && level < static_cast<int>(gun->upgradeCost.size()) &&
        gun->upgradeCost[static_cast<size_t>(level)] <= money)
      return true;
  }
  if (!Platform::IsVideoAdsReady()) return false;
  const int cardShow = LocalDataManager::GetLocalData(LocalDataType::CardShow, 1);
  const int level = LocalDataManager::GetLocalData(LocalDataType::Level, 1);
  for (int id : CsvUtils::GetGunIndex()) {
    if (LocalDataManager::IsHaveGun(id)) continue;
    // -1 means the gun is not a reward of that kind. The comparisons are strict: a video value of
    // 5 counts from level 6 on.
    const int chest = CsvUtils::IsChestReward(id), video = CsvUtils::IsVideoReward(id),
              byLevel = CsvUtils::IsLevelReward(id);
    if ((chest != -1 && chest < cardShow) || (video != -1 && video < level) || (byLevel != -1 && byLevel < level))
      return true;
  }
  return false;
}

void StartMenu::PlayAction() {
  if (RealTime() <= lockTime || isClickPlay) return;
  // Set before the menu changes, so a second tap does nothing until OnEnter clears it.
  isClickPlay = true;
  if (ShellManager::Instance) ShellManager::Instance->SetActiveMenu(E_MenuType::GameMenu);
}

void StartMenu::ShopAction() {
  if (RealTime() <= lockTime) return;
  if (AudioManager::Instance) AudioManager::Instance->PlaySound(SoundIds::Ui_button);
  if (ShellManager::Instance) ShellManager::Instance->SetActiveMenu(E_MenuType::ShopMenu);
}
