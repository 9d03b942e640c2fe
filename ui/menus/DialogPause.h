#pragma once
// Pauses the running level (the game is slowed almost to a stop, so real-time UI keeps
// going); resume (also the back key) or quit to the start menu. Holds the switch panel.

#include "ui/UIDialog.h"

namespace engine {
class FieldReader;
}
class SettingItem;

class DialogPause : public UIDialog {
 public:
  static constexpr float kPausedScale = 0.0001f;

  const char* TypeName() const override { return "DialogPause"; }
  static void ReadFields(DialogPause& d, engine::FieldReader& reader);

  SettingItem* settingItem = nullptr;

  void Set();
  void CloseAction() override;
  void QuitGame();

 private:
  bool closing_ = false;
};
