#pragma once
// The in-game HUD. Entering it starts the level. It shows the level, the coins, one marker
// per wave filling with the wave's kills, the enemies left, the weapon slots, the helmet and
// armour pips, the keys picked up and the pause button (shown only while pausing makes
// sense).

#include <vector>

#include "engine/math/Math.h"
#include "fx/CoinFx.h"
#include "ui/ShellMenu.h"

namespace engine {
class FieldReader;
class GameObject;
namespace ui {
class Image;
class RichText;
}  // namespace ui
}  // namespace engine
class GameItem;

class GameMenu : public ShellMenu, public ICoinReceiver {
 public:
  static constexpr float kPauseCheck = 0.1f;
  static constexpr float kMoneyRefresh = 0.5f;
  static constexpr float kWaveSpacing = 60;

  const char* TypeName() const override { return "GameMenu"; }
  static void ReadFields(GameMenu& m, engine::FieldReader& reader);
  void Update() override;
  void OnDestroy() override;

  engine::GameObject *upObj = nullptr, *boxObj = nullptr, *itemObj = nullptr;
  engine::ui::Image* hpImage = nullptr;
  std::vector<GameItem*> items;
  std::vector<engine::ui::Image*> waveImages;
  engine::ui::RichText *labelLevel = nullptr, *labelMoney = nullptr, *labelEnemy = nullptr;
  engine::ui::Image* imageMoney = nullptr;
  engine::Transform* moneyRoot = nullptr;
  std::vector<engine::GameObject*> keyArry;
  std::vector<engine::GameObject*> helmetObj;
  std::vector<engine::ui::Image*> helmetImage;
  engine::GameObject* pauseObj = nullptr;
  engine::GameObject* infoObj = nullptr;  // the idle prompt of the later levels
  engine::GameObject *tutorShoot = nullptr, *tutorHide = nullptr, *tutorSlide = nullptr, *tutorHand = nullptr;

  bool IsInit = false;
  bool isShow = false;
  int level = 1;
  int hp = -1;
  float fTime = 0, pauseTime = 0, infoTime = 0, tapIdleTime = 0;
  static constexpr float kIdlePrompt = 10;  // seconds in cover before the prompt pops up
  static constexpr float kIdleHold = 3;     // a hold on the prompt dismisses it after this long

  void Init() override;
  void OnEnter() override;
  void OnExit() override;
  void Refresh() override;
  void PauseAction();
  void HideAll();
  void ShowAll();
  void HideAllItem();
  void ShowHelmet();
  void ShowGameItem(int index, int gunId);
  void ShowSupply();
  void UpdateSupply();
  void ShowKey(const engine::Vector3& pos, int num);
  void ShowCoin(int money, int addNum, const engine::Vector3& pos) override;  // a coin from broken cover
  void ShowHpObj();
  void InitWave();
  bool CanPause() const;
  void HideTutorHand();
  void TapIdle();
  void TapIdleUpdate();
  void TapIdleLeave();

 private:
  void UpdateTutor();
  void UpdateIdle(float dt);
};
