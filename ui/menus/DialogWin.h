#pragma once
// The level is won. The coins of the level count in, a video offers five times as many, the
// keys held stamp in, and the bar towards the next level-reward gun fills from where it was
// to where this level takes it. Collecting flies the coins into the counter and, two seconds
// later, opens the key chest when three keys are held or goes back to the start menu.
// Every button does nothing once closing has begun.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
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

class DialogWin : public UIDialog {
 public:
  static constexpr float kNoButtonDelay = 3;  // the plain "no thanks" waits this long
  static constexpr float kCountTime = 1;      // the progress bar's count
  static constexpr float kCloseDelay = 2;     // the coin fly before the next screen
  static constexpr int kVideoFactor = 5;      // coins in all for a watched video

  const char* TypeName() const override { return "DialogWin"; }
  static void ReadFields(DialogWin& d, engine::FieldReader& reader);
  void Update() override;

  engine::ui::RichText *labelMoney = nullptr, *labelLevel = nullptr, *labelAdd = nullptr, *labelProgress = nullptr;
  engine::GameObject *buttonContinue = nullptr, *buttonAd = nullptr, *buttonNo = nullptr, *buttonNoAd = nullptr;
  engine::ui::Image* coinSprite = nullptr;
  engine::Transform* moneyTs = nullptr;
  engine::GameObject* coinBg = nullptr;
  std::vector<engine::GameObject*> cardObj;
  engine::ui::Image* spirteGun = nullptr;    // the next reward gun, filled by the progress
  engine::ui::Image* spriteGunBg = nullptr;  // its dimmed outline
  std::vector<std::string> gunImage;         // sprite names carrying the gun id; the last is the fallback
  engine::GameObject *fxObj = nullptr, *fxGunObj = nullptr, *fxGunObj1 = nullptr;
  engine::GameObject *progressObj = nullptr, *competeObj = nullptr, *downObj = nullptr;
  engine::Transform* competeImage = nullptr;

  int level = 0;
  int reward = 0;
  int addMoneyNum = 0;
  int cardNum = 0;
  bool isGetGun = false;
  bool isOpen = false;
  bool isClose = false;
  float adTime = 0;
  int progressOld = 0, progressNew = 0, rewardGun = -1;

  void Set();
  void Adaction();
  void CloseAction() override;
  void ReStart();
  void AdDone();

  // Percent of the level-reward segment done before and after winning `level`.
  static std::pair<int, int> ProgressPercent(int level);
  // The picture for gun `g` among `names`: the first whose digits read `g`; the last entry is
  // never compared and serves when none matches.
  static size_t PickGunPicture(const std::vector<std::string>& names, int g);

 private:
  engine::Routine Reveal();
  void ShowButton();
  void RefreshVideoButton();
  void ShowNoButton();
  void AfterFly();
  void SetProgress(int percent);
  bool counting_ = false;
  float countTime_ = 0;
};
