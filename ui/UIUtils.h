#pragma once
// UI services on the shell's object: coins that burst from a point and fly into a money
// label which then counts up (one queued count-up after another), and where a world position
// lands on the canvas, clamped inside a margin, or on which side of the screen it lies.

#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Image;
class RichText;
}  // namespace ui
}  // namespace engine

struct CoinNode {
  int coinBase = 0;   // label value before the count-up
  int coinDelta = 0;  // amount counted on
};

class UIUtils : public engine::Component {
 public:
  static constexpr float kMargin = 82;      // canvas units kept clear at the screen's edges
  static constexpr float kSideMargin = 52;  // an off-screen position closer than this to a side is "off"
  static constexpr float kCountTime = 0.5f;

  const char* TypeName() const override { return "UIUtils"; }
  void Update() override;

  std::vector<engine::ui::Image*> coins;  // in flight
  engine::Vector3 initPos{0, 0, 0};       // start of the next HUD fly, in the caller's space
  engine::ui::Image* coinSprite = nullptr;
  engine::ui::RichText* coinLabel = nullptr;
  float coin_change_time = 0;
  std::deque<CoinNode> queue;
  float xPos = 0, yPos = 0;

  void ShowCoin(engine::Transform& ts, int oldNum, int coin_num, engine::ui::RichText* label, engine::ui::Image* sprite,
                bool isSp);
  // Coins a dialog fly of `amount` sends (before the lowest tier's cap).
  static int CoinCount(int amount);
  engine::Vector3 ConvertObjToViewPos(const engine::Vector3& obj);
  int GetScreenIndex(const engine::Vector3& obj) const;

 private:
  void FlyCoin(engine::Transform& ts, const engine::Vector3& start, int k, int n, CoinNode entry);
  void Arrive(engine::GameObject* coin, bool first, bool last, const CoinNode& entry);
  engine::Vector2 CanvasSize() const;
  engine::Vector3 Viewport(const engine::Vector3& obj) const;
};
