/*
 * Turns window events into pointer and key calls on the input service, and window sizes into the
 * game's screen size. SetWindowSize works out the frame that both position conversions subtract,
 * so a resize has to be applied before the pointer events that follow it. Apply takes one event at
 * a time and keeps the finger slots, held buttons and focus that later events are read against.
 */
#include "engine/platform/desktop/InputTranslator.h"

#include <algorithm>

#include <SDL_keycode.h>

namespace engine::platform {

KeyCode KeyFromSdlKeycode(int k) {
  // These ranges rely on both sides numbering their keys in sequence: SDLK_c is 2 past SDLK_a and
  // becomes KeyCode::A + 2.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // the back button of phones and some mice
      return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    default:
      return KeyCode::None;
  }
}

void InputTranslator::SetWindowSize(Vector2 windowPoints, int drawableWidth, int drawableHeight) {
  // Kept at 1 or more because WindowToScreen divides by the window points.
  windowPoints_ = {std::max(1.0f, windowPoints.x), std::max(1.0f, windowPoints.y)};
  drawableWidth_ = std::max(1, drawableWidth);
  drawableHeight_ = std::max(1, drawableHeight);
  frame_ = FitGameFrame(drawableWidth_, drawableHeight_, fit_);
  device_.SetScreenSize(frame_.width, frame_.height);
}

void InputTranslator::SetFrameFit(FrameFit fit) {
  fit_ = fit;
  SetWindowSize(windowPoints_, drawableWidth_, drawableHeight_);
}

// Scales points to drawable pixels, flips y, then moves the origin to the frame's corner. In a
// 1000 x 960 window at one pixel per point the portrait frame is 540 wide with x = 230, so (230,
// 960) becomes (0, 0) and (0, 0) becomes (-230, 960): positions over the bars are not clamped.
Vector2 InputTranslator::WindowToScreen(Vector2 p) const {
  const float sx = static_cast<float>(drawableWidth_) / windowPoints_.x;
  const float sy = static_cast<float>(drawableHeight_) / windowPoints_.y;
  return {p.x * sx - static_cast<float>(frame_.x),
          static_cast<float>(drawableHeight_) - p.y * sy - static_cast<float>(frame_.y)};
}

// Fingers are measured across the whole window, bars included, so only the drawable size is
// needed: in that same window (0.5, 0.25) becomes (270, 720).
Vector2 InputTranslator::NormalizedToScreen(Vector2 n) const {
  return {n.x * static_cast<float>(drawableWidth_) - static_cast<float>(frame_.x),
          (1.0f - n.y) * static_cast<float>(drawableHeight_) - static_cast<float>(frame_.y)};
}

int InputTranslator::FingerSlot(long long finger) const {
  for (int i = 0; i < kMaxFingers; ++i)
    if (fingerUsed_[static_cast<size_t>(i)] && fingers_[static_cast<size_t>(i)] == finger) return i;
  return -1;
}

int InputTranslator::ClaimFingerSlot(long long finger) {
  // A second down for a finger already held keeps its id instead of taking another slot.
  if (const int held = FingerSlot(finger); held >= 0) return held;
  for (int i = 0; i < kMaxFingers; ++i) {
    const size_t s = static_cast<size_t>(i);
    if (!fingerUsed_[s]) {
      fingerUsed_[s] = true;
      fingers_[s] = finger;
      return i;
    }
  }
  return -1;  // more fingers than a phone game needs; the extra one is ignored
}

void InputTranslator::ReleaseAll() {
  input_.QueueReleaseAll();
  // With the slots forgotten, a later move or up from a finger pressed before this finds no slot
  // and is dropped.
  fingerUsed_.fill(false);
  buttonHeld_.fill(false);
}

void InputTranslator::Apply(const WindowEvent& e) {
  using Type = WindowEvent::Type;
  switch (e.type) {
    case Type::Quit:
      quit_ = true;
      return;
    case Type::FocusLost:
      if (focused_) ReleaseAll();
      focused_ = false;
      return;
    case Type::FocusGained:
      focused_ = true;
      return;
    case Type::Resized:
      SetWindowSize(e.windowSize, e.width, e.height);
      return;
    case Type::KeyDown:
    case Type::KeyUp:
      // Auto-repeat would press the back key again and again while it is held.
      if (e.key != KeyCode::None && !e.repeat) input_.QueueKey(e.key, e.type == Type::KeyDown);
      return;
    case Type::MouseDown:
    case Type::MouseUp: {
      if (e.button < 0 || e.button > 2) return;
      const bool down = e.type == Type::MouseDown;
      buttonHeld_[static_cast<size_t>(e.button)] = down;
      // Buttons 0, 1 and 2 become ids -1, -2 and -3, clear of the touch ids that count up from 0.
      input_.QueuePointer(down ? PointerAction::Down : PointerAction::Up, -(e.button + 1), WindowToScreen(e.position));
      return;
    }
    case Type::MouseMove: {
      const Vector2 p = WindowToScreen(e.position);
      // The left pointer always follows the mouse (its position is the hover position);
      // the other buttons only report moves while held.
      input_.QueuePointer(PointerAction::Move, kMouseLeft, p);
      if (buttonHeld_[1]) input_.QueuePointer(PointerAction::Move, kMouseRight, p);
      if (buttonHeld_[2]) input_.QueuePointer(PointerAction::Move, kMouseMiddle, p);
      return;
    }
    case Type::FingerDown: {
      const int id = ClaimFingerSlot(e.finger);
      if (id >= 0) input_.QueuePointer(PointerAction::Down, id, NormalizedToScreen(e.position));
      return;
    }
    case Type::FingerMove: {
      const int id = FingerSlot(e.finger);
      if (id >= 0) input_.QueuePointer(PointerAction::Move, id, NormalizedToScreen(e.position));
      return;
    }
    case Type::FingerUp:
    case Type::FingerCancel: {
      const int id = FingerSlot(e.finger);
      if (id < 0) return;
      // The slot is freed, but id still names the pointer for this last event; the next finger
      // down may take the same number.
      fingerUsed_[static_cast<size_t>(id)] = false;
      input_.QueuePointer(e.type == Type::FingerUp ? PointerAction::Up : PointerAction::Cancel, id,
                          NormalizedToScreen(e.position));
      return;
    }
  }
}

}  // namespace engine::platform
