#pragma once
// Drag-to-aim: pixels of drag times a speed that depends on the screen density, so that a
// drag across one inch turns the aim by about 45 degrees sideways and 35 vertically.

#include "engine/math/Math.h"

class PlayerControlStates;

class PlayerControlsTouch {
 public:
  explicit PlayerControlsTouch(PlayerControlStates* inStates);
  void Update();
  void InitSpeed();

  // The speeds for a screen density; the desktop editor platform keeps fixed ones.
  static engine::Vector2 SpeedFor(float dpi, bool editor);

  PlayerControlStates* States = nullptr;
  engine::Vector2 joystickValue{0, 0};
  engine::Vector2 dir{0, 0};
  float speedX = 0.2f;
  float speedY = 0.1f;
  engine::Vector3 moveDir{0, 0, 0};
};
