#pragma once
// A simple player for whole-level tests: one thumb on the view control. It presses to stand up and
// aim while someone is left to shoot, drags the aim mark a share of the way onto the nearest
// living enemy's head each frame, and releases to duck when nobody is left or it cannot aim.
// Everything goes through the engine's pointer input; nothing calls into the player.

#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "engine/render/Camera.h"
#include "tests/player/PlayerFixture.h"

namespace player_test {

class ThumbBotFixture : public PlayerFixture {
 protected:
  // The nearest living enemy in the field, or null.
  Enemy* Target() const {
    Enemy* best = nullptr;
    float bestDistance = 1e9f;
    for (Enemy* e : gm->enemyManager->enemyList) {
      if (!e->blackBoard || e->blackBoard->isDeath || !e->gameObject().activeInHierarchy()) continue;
      const float d = engine::math::Distance(e->transform().position(), player->lookPoint);
      if (d < bestDistance) {
        bestDistance = d;
        best = e;
      }
    }
    return best;
  }

  // One frame of the thumb, then one frame of the world.
  void Thumb() {
    Enemy* target = gm->isGameStart ? Target() : nullptr;
    const bool canAim = player->State == E_PlayerState::Third || player->State == E_PlayerState::Fps;
    if (!target || !canAim) {
      if (pressed) Input().Up(cursor);
      pressed = false;
    } else if (!pressed) {
      cursor = ScreenCentre();
      Input().Down(cursor);
      pressed = true;
    } else {
      // The head: it shows over the cover an enemy may stand behind.
      const engine::Vector3 head = target->headBone ? target->headBone->transform().position()
                                                    : target->transform().position() + engine::Vector3{0, 1.5f, 0};
      const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(head);
      engine::Vector2 offset = engine::Vector2{screen.x, screen.y} - ScreenCentre();
      if (screen.z < 0) offset = engine::Vector2{offset.x < 0 ? 400.0f : -400.0f, 0};  // behind: swing round
      cursor += glm::clamp(offset * 0.3f, engine::Vector2{-60, -60}, engine::Vector2{60, 60});
      Input().Move(cursor);
    }
    Input().Then();
    world.Step(kFrame);
  }

  bool pressed = false;
  engine::Vector2 cursor{0, 0};
};

}  // namespace player_test
