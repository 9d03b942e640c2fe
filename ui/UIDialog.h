#pragma once
// Base of every dialog. A dialog is a copy of a template made by the shell: it goes on the
// back-key stack when created, brings itself in with its controller, and destroys itself
// once its dismiss animation has ended. Without a controller it appears and goes at once.

#include <functional>

#include "engine/core/Component.h"

namespace engine {
class FieldReader;
}
class ControlStateController;

class UIDialog : public engine::Component {
 public:
  const char* TypeName() const override { return "UIDialog"; }
  void Awake() override;
  void OnDestroy() override;
  static void ReadFields(UIDialog& d, engine::FieldReader& reader);

  ControlStateController* controller = nullptr;
  std::function<void()> OnClose;  // raised once, when the dialog has closed
  bool noBack = false;            // the back key leaves this dialog open

  virtual void Show();
  // The dialog's own close steps (sound, follow-up dialog...); the base just closes.
  virtual void CloseAction() { Close(); }
  void Close();

 private:
  void OnDismissFinished();
  void Finish();
  bool finished_ = false;
};
