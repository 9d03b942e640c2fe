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
class MyKeyFx;
namespace engine {
class TweenAnimation;
}

class GameMenu : public ShellMenu, public ICoinReceiver {
 public:
  static constexpr float kPauseCheck = 0.1f;
  static constexpr float kMoneyRefresh = 0.5f;
  static constexpr float kWaveSpacing = 60;
  static constexpr float kHideCrateDelay = 0.5f;  // the crate goes this long after the supply dialog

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
  std::vector<engine::GameObject*> keyArry;      // the key icons
  std::vector<engine::GameObject*> keyBg;        // their slots on the key panel
  engine::GameObject* keyRoot = nullptr;         // layer the new key flies in (the panel's frame)
  engine::TweenAnimation* keyTweener = nullptr;  // the key panel's pop-in
  MyKeyFx* keyObj = nullptr;                     // sparkle riding on the flying key
  std::vector<engine::GameObject*> helmetObj;
  std::vector<engine::ui::Image*> helmetImage;
  engine::GameObject* pauseObj = nullptr;
  engine::GameObject* infoObj = nullptr;  // the idle prompt of the later levels
  // Its tween animations, collected at set-up: group 0 pops it up, group 1 lets it go,
  // group 2 answers a hold on it.
  std::vector<engine::TweenAnimation*> tweens;
  engine::GameObject *tutorShoot = nullptr, *tutorHide = nullptr, *tutorSlide = nullptr, *tutorHand = nullptr;

  bool IsInit = false;
  bool isShow = false;
  int level = 1;
  int hp = -1;
  float fTime = 0, pauseTime = 0, infoTime = 0, tapIdleTime = 0;
  static constexpr float kIdlePrompt = 10;  // seconds in cover before the prompt pops up
  static constexpr float kIdleHold = 3;     // a hold on the prompt dismisses it after this long
  static constexpr float kKeySpring = 4;    // strength of the new key's flight to its slot
  static constexpr float kKeyLand = 1;      // seconds until the key belongs to the panel again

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
  void HideSupplyCrate();
  void KeyLanded();
  void SetPromptOpaque();
  int flyingKey_ = -1;
  void UpdateTutor();
  void UpdateIdle(float dt);
};
