#pragma once
// What the player and its aiming controller ask of the UI shell and the in-game HUD, built
// elsewhere: the aim mark, the hit direction, the helmet icon, the in-game menu, the black
// flash, the supply dialog. The shell fills the hooks when it starts; an empty hook is
// skipped, so the player runs headless without a HUD. The view control fills the aim-mark
// hooks with its own plain mark when nothing else has.

#include <functional>
#include <utility>

#include "engine/core/World.h"
#include "engine/math/Math.h"

class PlayerHud : public engine::WorldService {
 public:
  static PlayerHud& Of(engine::World& world) { return world.Service<PlayerHud>(); }

  std::function<void()> showAim;
  std::function<void()> hideAim;
  std::function<void()> showAimAnim;
  std::function<void()> stopAimAnim;
  std::function<void(const engine::Vector3& view)> showHitInfo;  // direction of the shooter
  std::function<void()> showHelmet;                              // the helmet icon's points
  std::function<void()> gameMenuShow;
  std::function<void()> gameMenuHide;
  std::function<void()> hideAllItem;  // the in-game menu's items, while running
  std::function<void()> playBlack;    // the 1 s black flash
  std::function<void()> showDialogSupply;

  // Calls a hook if it is set.
  template <class Hook, class... Args>
  static void Call(const Hook& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
  }
};
