#pragma once
// Where the start menu's play button sits on the desktop window (540 x 960, the canvas scaled
// by 0.75): the pointer test taps here and the screenshot test finds the button here.

#include "engine/math/Math.h"

namespace shell_test {

inline constexpr int kWindowWidth = 540;
inline constexpr int kWindowHeight = 960;
// Screen pixels, origin at the bottom-left (the UI's convention).
inline constexpr engine::Vector2 kPlayTap{270, 247.5f};

}  // namespace shell_test
