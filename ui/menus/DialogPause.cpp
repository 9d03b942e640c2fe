/*
 * Slows the game while the pause dialog is up and offers two ways out, both of which put the time
 * scale back to 1. CloseAction resumes the level. QuitGame resets the mode and stops the audio,
 * then hands CloseToMenu the step that closes the dialog and opens the start menu. They share
 * closing_, so the first one pressed wins.
 */
#include "ui/menus/DialogPause.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "fx/AudioManager.h"
#include "level/GameManager.h"
#include "level/ModeStateManager.h"
#include "ui/ShellManager.h"
#include "ui/menus/DialogFlow.h"
#include "ui/menus/SettingItem.h"

void DialogPause::ReadFields(DialogPause& d, engine::FieldReader& r) {
  UIDialog::ReadFields(d, r);
  if (r.Has("settingItem")) r.Ref("settingItem", d.settingItem);
}

void DialogPause::Set() {
  if (!settingItem) settingItem = gameObject().GetComponentInChildren<SettingItem>(true);
  if (settingItem) settingItem->Set();
  // At 0.0001, one second of game time takes 10000 real seconds.
  engine::Time::SetTimeScale(kPausedScale);
}

void DialogPause::CloseAction() {
  DialogFlow::Click();
  if (closing_) return;
  closing_ = true;
  Close();
  engine::Time::SetTimeScale(1);
  if (AudioManager* audio = AudioManager::Instance) audio->ResetLoop();
}

void DialogPause::QuitGame() {
  DialogFlow::Click();
  if (closing_) return;
  closing_ = true;
  engine::Time::SetTimeScale(1);
  if (GameManager* gm = GameManager::Instance; gm && gm->modeManager) gm->modeManager->ResetNowMode();
  if (AudioManager* audio = AudioManager::Instance) audio->StopAll();
  DialogFlow::CloseToMenu([this] {
    Close();
    if (ShellManager* s = ShellManager::Instance) s->SetActiveMenu(E_MenuType::StartMenu);
  });
}
