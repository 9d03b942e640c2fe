#pragma once
// The switch panel opened from the start menu's top bar.

#include "ui/UIDialog.h"

namespace engine {
class FieldReader;
}
class SettingItem;

class DialogSetting : public UIDialog {
 public:
  const char* TypeName() const override { return "DialogSetting"; }
  static void ReadFields(DialogSetting& d, engine::FieldReader& reader);

  SettingItem* settingItem = nullptr;

  void Set();
  void CloseAction() override;
};
