#pragma once
// A yes/no question; its kind says what yes means: rate the game in the store, leave the
// game, "do you like the game?" (yes leads to the rate question, no to a thank-you), or the
// thank-you itself.

#include <functional>

#include "ui/UIDialog.h"

namespace engine {
class FieldReader;
}

enum class E_QuertyType : int { Rate = 0, Exit = 1, LikeGame = 2, Thanks = 3 };

class DialogQuery : public UIDialog {
 public:
  const char* TypeName() const override { return "DialogQuery"; }
  static void ReadFields(DialogQuery& d, engine::FieldReader& reader);

  std::function<void()> yesAction;
  E_QuertyType type = E_QuertyType::Rate;
  // Leaves the application (the program sets it; nothing happens without).
  static inline std::function<void()> quitApplication;

  void YesAction();
  void NoAction() { CloseAction(); }
  void CloseAction() override;

 private:
  bool answered_ = false;
};
