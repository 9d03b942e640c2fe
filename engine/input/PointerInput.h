#pragma once
// Raw pointer input as the platform reports it, before the UI routes it to elements.
// Positions are screen pixels with the origin at the bottom-left, y up. Touches carry their
// finger id (0, 1, ...); the mouse buttons use negative ids so both can be down at once.

#include "engine/math/Math.h"

namespace engine {

enum class PointerAction : unsigned char {
  Down,
  Move,
  Up,
  Cancel,  // the system took the pointer away (focus lost, touch cancelled): no click
};

inline constexpr int kMouseLeft = -1;
inline constexpr int kMouseRight = -2;
inline constexpr int kMouseMiddle = -3;

inline bool IsMousePointer(int pointerId) { return pointerId < 0; }
// Mouse button index (0 left, 1 right, 2 middle) of a mouse pointer id.
inline int MouseButtonOf(int pointerId) { return -pointerId - 1; }

struct PointerInput {
  PointerAction action = PointerAction::Move;
  int pointerId = kMouseLeft;
  Vector2 position{0, 0};
};

}  // namespace engine
