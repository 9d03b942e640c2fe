/*
 * Drives a panel of three on/off switches, each drawn as a pair of objects of which one is shown.
 * Set reads the stored states and draws the three pairs from them. After that each button handler
 * plays the click, stores its own new state and redraws only its own pair, so nothing is read
 * back. The sound handlers also start or stop the audio at once.
 */
#include "ui/menus/SettingItem.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "fx/AudioManager.h"
#include "host/Platform.h"
#include "progress/LocalDataManager.h"
#include "ui/ShellManager.h"
#include "ui/menus/DialogFlow.h"

// Each reference is read only if the template names it, so a panel without one of the rows leaves
// that pair null.
void SettingItem::ReadFields(SettingItem& s, engine::FieldReader& r) {
  if (r.Has("sound0")) r.Ref("sound0", s.sound0);
  if (r.Has("sound1")) r.Ref("sound1", s.sound1);
  if (r.Has("vibrate0")) r.Ref("vibrate0", s.vibrate0);
  if (r.Has("vibrate1")) r.Ref("vibrate1", s.vibrate1);
  if (r.Has("notification0")) r.Ref("notification0", s.notification0);
  if (r.Has("notification1")) r.Ref("notification1", s.notification1);
}

// Both halves come from the one flag, so the two looks of a pair are set opposite each other: true
// shows `on` and hides `off`.
void SettingItem::Show(engine::GameObject* on, engine::GameObject* off, bool isOn) {
  DialogFlow::SetActive(on, isOn);
  DialogFlow::SetActive(off, !isOn);
}

void SettingItem::Set() {
  Show(sound0, sound1, LocalDataManager::isSound());
  Show(vibrate0, vibrate1, LocalDataManager::isVibrating());
  Show(notification0, notification1, Platform::IsNotificationOn());
}

void SettingItem::SoundAction() {
  DialogFlow::Click();
  LocalDataManager::SetLocalData(LocalDataType::Sound, true);
  Show(sound0, sound1, true);
  // The setting is saved and the switch redrawn before this check, so both hold even when there is
  // no AudioManager to play anything.
  AudioManager* audio = AudioManager::Instance;
  if (!audio) return;
  // The music to start depends on where the panel was opened: over the game menu it is the game's
  // background track, elsewhere the menu track.
  if (ShellManager::Instance && ShellManager::Instance->IsActive(E_MenuType::GameMenu))
    audio->PlayBg();
  else
    audio->PlaySound(SoundIds::Bgm_menu);
}

void SettingItem::UnSoundAction() {
  DialogFlow::Click();
  LocalDataManager::SetLocalData(LocalDataType::Sound, false);
  Show(sound0, sound1, false);
  if (AudioManager* audio = AudioManager::Instance) audio->StopAll();
}

void SettingItem::VibrateAction() {
  DialogFlow::Click();
  LocalDataManager::SetLocalData(LocalDataType::Vibrating, true);
  Show(vibrate0, vibrate1, true);
}

void SettingItem::UnVibrateAction() {
  DialogFlow::Click();
  LocalDataManager::SetLocalData(LocalDataType::Vibrating, false);
  Show(vibrate0, vibrate1, false);
}

void SettingItem::NotiAction() {
  DialogFlow::Click();
  Platform::SetNotificationStatus(true);
  Show(notification0, notification1, true);
}

void SettingItem::UnNotiAction() {
  DialogFlow::Click();
  Platform::SetNotificationStatus(false);
  Show(notification0, notification1, false);
}
