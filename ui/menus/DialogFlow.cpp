/*
 * Keeps the null checks and the test-platform shortcut in one place, so dialogs can pass objects
 * that were not set and close without a shell.
 */
#include "ui/menus/DialogFlow.h"

#include "engine/core/GameObject.h"
#include "fx/AudioManager.h"
#include "host/Platform.h"
#include "ui/ShellManager.h"
#include "util/HelpUtil.h"

bool DialogFlow::VideoReady() { return HelpUtil::IsTestPlatform() || Platform::IsVideoAdsReady(); }

void DialogFlow::Click() {
  if (AudioManager* audio = AudioManager::Instance) audio->PlaySound(SoundIds::Ui_button);
}

void DialogFlow::CloseToMenu(std::function<void()> finalClose) {
  ShellManager* shell = ShellManager::Instance;
  // Without a shell there is no transition to wait for, so the action runs at once.
  if (!shell) {
    if (finalClose) finalClose();
    return;
  }
  if (Platform::ShowAdsInterstitialCustom())
    shell->PlayBlackDelay(std::move(finalClose));
  else
    shell->PlayBlack(std::move(finalClose));
}

void DialogFlow::SetActive(engine::GameObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}
