#pragma once
// A coin thrown out of destroyed cover: it rises, falls under gravity, lies on the ground
// (height 0) once it has fallen below it, and 1.5 s after launch is handed to the in-game
// HUD, which flies it into the coin display.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

class FxMananger;

// What takes a landed coin: the in-game HUD, which counts it into the coin display.
class ICoinReceiver {
 public:
  virtual ~ICoinReceiver() = default;
  // money: the counter before this coin; add: the coins it brings; worldPos: where it lies.
  virtual void ShowCoin(int money, int add, const engine::Vector3& worldPos) = 0;
};

class CoinFx : public engine::Component {
 public:
  static constexpr float kLaunchSpeed = 5.0f;  // upwards
  static constexpr float kGravity = 10.0f;
  static constexpr float kHandOverSeconds = 1.5f;

  const char* TypeName() const override { return "CoinFx"; }
  void Update() override;

  void Show(const engine::Vector3& pos, int money, int add);
  void Hide();

  engine::Vector3 vel{0, 0, 0};
  int _moneyNum = 0;                // coin counter value before this coin
  int _addNum = 0;                  // coins this coin adds
  engine::Vector3 nowPos{0, 0, 0};  // current local position
  bool isStop = false;              // landed

  FxMananger* manager = nullptr;  // the pool's owner, which knows the HUD
};
