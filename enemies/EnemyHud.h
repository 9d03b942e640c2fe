#pragma once
// What an enemy asks of the HUD pieces that are built elsewhere: its floating health bar,
// the off-screen attack arrow, and the shell's damage numbers, head-shot banner, tutorial
// hand and key flight. The widgets implement the two interfaces; the UI shell fills the
// hooks when it starts. Every hook may be empty, and an enemy then simply skips that step.

#include <functional>

#include "engine/core/World.h"
#include "engine/math/Math.h"

namespace engine {
class GameObject;
}  // namespace engine
namespace engine::ui {
class Image;
}  // namespace engine::ui

// The floating health bar component ("Misc/HpProgress" templates).
class IHpProgress {
 public:
  virtual ~IHpProgress() = default;
  virtual bool IsSliderShowing() const = 0;
  virtual void ShowEnemyBar() = 0;  // the enemy form, not the player's
  virtual void Hide() = 0;          // the bar stays active, its slider hidden
  virtual void UpdateValue(float percent) = 0;
  virtual void UpdatePosition(const engine::Vector3& worldPos) = 0;
  virtual engine::ui::Image* shotImage() const = 0;  // the radial attack warning; may be null
};

// The off-screen attack arrow component.
class IArrowItem {
 public:
  virtual ~IArrowItem() = default;
  virtual void Show(int edgeIndex, float ratio) = 0;
};

class EnemyHud : public engine::WorldService {
 public:
  static EnemyHud& Of(engine::World& world) { return world.Service<EnemyHud>(); }

  std::function<void(int damage, bool isHead)> showDamage;
  std::function<void()> showHeadShot;
  std::function<void()> hideTutorHand;
  std::function<void(const engine::Vector3& from, int count)> showKey;
  std::function<engine::GameObject*()> getArrowObj;
  std::function<void(engine::GameObject*)> returnArrowObj;
  // Screen edge of a world point (-1 on screen) and its UI position.
  std::function<int(const engine::Vector3&)> getScreenIndex;
  std::function<engine::Vector3(const engine::Vector3&)> convertObjToViewPos;
};
