#pragma once
// The video chest after certain levels: a video opens it and it holds the level's character
// or gun, or 250 coins when that prize is missing or owned already. The prize is kept the
// moment the video has been watched; a second later the prize dialog shows it. "No thanks"
// (after 3 s) goes on to the win dialog.

#include "ui/UIDialog.h"

namespace engine {
class Animator;
class FieldReader;
class GameObject;
namespace ui {
class RichText;
}  // namespace ui
}  // namespace engine

class DialogReward : public UIDialog {
 public:
  static constexpr float kNoButtonDelay = 3;
  static constexpr float kOpenTime = 1;  // the chest's opening before the prize shows

  const char* TypeName() const override { return "DialogReward"; }
  static void ReadFields(DialogReward& d, engine::FieldReader& reader);
  void Update() override;

  engine::ui::RichText* labelMoney = nullptr;
  engine::GameObject *buttonAd = nullptr, *buttonNo = nullptr, *buttonNoAd = nullptr;
  engine::Animator* animator = nullptr;  // the chest
  int level = 0;
  bool isRoleOrGun = false;
  int rewardNum = -1;
  int moneyNum = 0;
  int realMoneyNum = 0;
  float adTime = 0;
  bool isOpen = false;
  bool isClose = false;

  void Set();
  void AdAction();
  void AdDone();
  void CloseAction() override;

 private:
  void RefreshVideoButton();
  void ShowNoButton();
  void OpenPrize();
};
