/*
 * Shows the settings panel: Set passes the set-up on to its SettingItem, and CloseAction clicks
 * and closes.
 */
#include "ui/menus/DialogSetting.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "ui/menus/DialogFlow.h"
#include "ui/menus/SettingItem.h"

void DialogSetting::ReadFields(DialogSetting& d, engine::FieldReader& r) {
  UIDialog::ReadFields(d, r);
  if (r.Has("settingItem")) r.Ref("settingItem", d.settingItem);
}

void DialogSetting::Set() {
  // Searched for only when the fields gave no link.
  if (!settingItem) settingItem = gameObject().GetComponentInChildren<SettingItem>(true);
  if (settingItem) settingItem->Set();
}

void DialogSetting::CloseAction() {
  DialogFlow::Click();
  Close();
}
