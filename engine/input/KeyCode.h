#pragma once
// Keyboard keys the game and the desktop front-end know. Escape doubles as the phone's back
// key; X opens the win dialog in development builds.

#include <cstddef>

namespace engine {

// clang-format off
enum class KeyCode : unsigned char {
  None = 0,
  Escape,
  Return,
  Space,
  Backspace,
  Tab,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count  // number of key codes; not a key
};
// clang-format on

inline constexpr std::size_t kKeyCodeCount = static_cast<std::size_t>(KeyCode::Count);

}  // namespace engine
