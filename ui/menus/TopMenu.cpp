/*
 * Keeps the money label in step with the saved amount and shows the button that suits the current
 * menu. OnEnter writes the label at once and restarts the clock; Update then rewrites it
 * periodically unless ShellManager's stopUpdateMoney is set, the flag ShopMenu::Update clears.
 */
#include "ui/menus/TopMenu.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "fx/AudioManager.h"
#include "progress/LocalDataManager.h"
#include "ui/ShellManager.h"

void TopMenu::ReadFields(TopMenu& m, engine::FieldReader& r) {
  ShellMenu::ReadFields(m, r);
  if (r.Has("label")) r.Ref("label", m.label);
  if (r.Has("coinImage")) r.Ref("coinImage", m.coinImage);
  if (r.Has("back")) r.Ref("back", m.back);
  if (r.Has("settting")) r.Ref("settting", m.settting);
}

void TopMenu::ShowMoney() {
  if (label) label->SetText(std::to_string(LocalDataManager::GetLocalData(LocalDataType::Money, 0)));
}

void TopMenu::OnEnter() {
  ShellMenu::OnEnter();
  ShowMoney();
  time = 0;
  // Read once per entry, so the start menu must already count as active when this runs.
  const bool onStart = ShellManager::Instance && ShellManager::Instance->IsActive(E_MenuType::StartMenu);
  if (settting) settting->SetActive(onStart);
  if (back) back->SetActive(!onStart);
}

void TopMenu::Update() {
  time += world().time().deltaTime;
  if (time < kRefresh) return;
  // Reset even when the refresh is held, so the label catches up within half a second of game time
  // after the hold ends.
  time = 0;
  if (ShellManager::Instance && ShellManager::Instance->stopUpdateMoney) return;
  ShowMoney();
}

void TopMenu::BackAction() {
  if (ShellManager::Instance) ShellManager::Instance->BackPressed();
}

void TopMenu::SettingAction() {
  if (AudioManager::Instance) AudioManager::Instance->PlaySound(SoundIds::Ui_button);
  if (ShellManager::Instance) ShellManager::Instance->ShowDialogSetting();
}
