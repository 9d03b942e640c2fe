#pragma once
// The player has died. A video revives him where he fell (while the revive allowance lasts);
// giving up goes back to the start menu. Without a video ready the video button shows its
// no-video look and does nothing; the host is asked again every second.

#include <functional>
#include <vector>

#include "engine/core/Routine.h"
#include "ui/UIDialog.h"

namespace engine {
class FieldReader;
class GameObject;
namespace ui {
class RichText;
}
}  // namespace engine

class DialogLose : public UIDialog {
 public:
  static constexpr float kContinueDelay = 3;

  const char* TypeName() const override { return "DialogLose"; }
  static void ReadFields(DialogLose& d, engine::FieldReader& reader);
  void Update() override;

  engine::GameObject *buttonAd = nullptr, *buttonNoAd = nullptr, *buttonContinue = nullptr;
  engine::ui::RichText *labelMoney = nullptr, *labelLevel = nullptr;
  std::vector<engine::GameObject*> cardObj;
  engine::GameObject *loseObj = nullptr, *failObj = nullptr, *downObj = nullptr, *fxObj = nullptr;
  std::vector<engine::GameObject*> hole;
  float fTime = 0;
  std::function<void()> _action;
  float adTime = 0;

  void Set(std::function<void()> action);
  void RetryAction();
  void CloseAction() override;
  void AdDone();

 private:
  engine::Routine Reveal();
  void RefreshVideoButton();
  void ShowContinue();
  bool revived_ = false;
  bool closing_ = false;
};
