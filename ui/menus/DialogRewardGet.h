#pragma once
// A prize shown: a character, a gun or coins. Three sources lead here: 1 the level-reward
// gun the win dialog's bar has reached, which a further video unlocks (coins when that gun
// is owned already); 2 the video chest's prize; 3 an opened card's prize. Sources 2 and 3
// have granted their prize already; this dialog only shows it. Closing goes back to where
// the player came from: the win dialog (sources 1 and 2) or the card dialog (3).

#include "ui/UIDialog.h"

namespace engine {
class FieldReader;
class GameObject;
class Transform;
namespace ui {
class Image;
class RichText;
}  // namespace ui
}  // namespace engine

class DialogRewardGet : public UIDialog {
 public:
  static constexpr float kNoButtonDelay = 3;
  static constexpr float kPopTime = 0.3f;

  const char* TypeName() const override { return "DialogRewardGet"; }
  static void ReadFields(DialogRewardGet& d, engine::FieldReader& reader);
  void Update() override;

  engine::GameObject *buttonAd = nullptr, *buttonNo = nullptr, *buttonNoAd = nullptr, *buttonContinue = nullptr;
  engine::ui::RichText* labelMoney = nullptr;
  engine::GameObject *roleRoot = nullptr, *gunRoot = nullptr, *moneyRoot = nullptr;
  engine::Transform* gunTs = nullptr;
  engine::ui::Image* imageRole = nullptr;
  engine::ui::Image* imageGun = nullptr;  // the gun's picture (the UI shows guns as pictures)
  engine::GameObject *fxObj = nullptr, *fxGunObj = nullptr, *moneyObj = nullptr, *unlockObj = nullptr;
  int _index = 1;
  int level = 0;
  int realMoneyNum = 0;
  int moneyNum = 0;
  int _rewardNum = -1;
  bool isOpen = false;
  bool isClose = false;
  float adTime = 0;

  void Set(int index, int rewardNum);
  void AdAction();
  void AdDone();
  void CloseAction() override;

 private:
  void ShowPrize();
  void RefreshVideoButton();
  void ShowNoButton();
  void ShowContinue();
  bool OffersVideo() const { return _index == 1 && !isOpen; }
};
