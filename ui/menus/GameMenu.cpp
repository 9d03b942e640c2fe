#include "ui/menus/GameMenu.h"

#include "level/GameManager.h"
#include "ui/ShellManager.h"
#include "ui/menus/LevelItem.h"

void GameMenu::OnEnter() {
  ShellMenu::OnEnter();
  if (ShellManager* shell = ShellManager::Instance; shell && shell->levelItem) shell->levelItem->OnExit();
  if (GameManager::Instance) GameManager::Instance->StartGame();
}

void GameMenu::PauseAction() {
  // The banner is still leaving: the level has not really begun, so there is nothing to pause.
  if (ShellManager* shell = ShellManager::Instance) {
    if (shell->levelItem && shell->levelItem->isShow) return;
    shell->ShowDialogPause();
  }
}
