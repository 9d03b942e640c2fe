#pragma once
// What the bot can see: enemies where the camera puts them on screen, its own health from the
// HUD's health figure and the bullets each weapon slot of the HUD shows. Nothing else of the
// game is read to decide what to do.

#include <optional>
#include <vector>

#include "engine/math/Math.h"

namespace engine {
class World;
}
class GameItem;
namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace autoplay {

struct SeenEnemy {
  const void* who = nullptr;             // identity only, to notice a new target
  engine::Vector2 head{0, 0};            // screen pixels, origin bottom-left
  engine::Vector3 headInWorld{0, 0, 0};  // where the head is (the chest is found from it)
  bool onScreen = false;                 // in front of the camera and inside the screen
  float depth = 0;                       // distance in front of the camera (negative: behind)
};

struct HudSlot {
  GameItem* item = nullptr;
  engine::Vector2 centre{0, 0};
  int bullets = -1;  // -1: the slot shows no count (the base gun)
  bool selected = false;
};

class Eyes {
 public:
  explicit Eyes(engine::World& world) : world_(world) {}

  engine::Vector2 ScreenSize() const;
  engine::Vector2 ScreenCentre() const { return ScreenSize() * 0.5f; }
  // Living enemies in the field as the camera shows them, this frame (the list is reused:
  // valid until the next call).
  const std::vector<SeenEnemy>& Enemies() const;
  // The chest of an enemy seen, a little below his head: what a player aims at when the
  // head is a dot. Asked only of the enemy aimed at.
  engine::Vector2 Chest(const SeenEnemy& enemy) const;
  // The HUD's health figure over the level's full health, or nothing while the HUD shows none.
  std::optional<float> HealthShare() const;
  // The HUD's weapon slots that are shown.
  std::vector<HudSlot> Slots() const;
  // The fight is on and the soldier is at a fighting position (ducked or aiming).
  bool CanFight() const;

 private:
  engine::World& world_;
  mutable std::vector<SeenEnemy> seen_;
};

// The screen centre of a UI object's rectangle.
engine::Vector2 CentreOf(const engine::GameObject& ui);

}  // namespace autoplay
