#pragma once
// Turns what the desktop window reports (mouse, touch, keys, focus, size) into the engine's
// input: pointer events and keys queued on the InputService, the screen size written to
// DeviceInfo. The window layer converts SDL events into WindowEvents and hands them here, so
// this part knows nothing of SDL and is tested on its own.
//
// Mapping: the mouse buttons are pointers kMouseLeft/Right/Middle, fingers get the lowest
// free touch id from 0; positions become screen pixels of the game's frame (see GameFrame.h)
// with the origin at its bottom-left, so a click on the frame's corner is (0, 0) however the
// window is shaped. The device's screen size is the frame's size.
// Escape is the back key and X the test key simply by being those keys. Losing the focus
// releases every key and cancels every pointer, so nothing stays "held" while the player is
// away; the runner pauses the game for as long as the focus is gone.

#include <array>

#include "engine/input/DeviceInfo.h"
#include "engine/input/InputService.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Math.h"
#include "engine/platform/desktop/GameFrame.h"

namespace engine::platform {

struct WindowEvent {
  enum class Type : unsigned char {
    Quit,
    FocusLost,
    FocusGained,
    Resized,  // width/height: the new drawable size in pixels, windowSize: the size in window points
    MouseDown,
    MouseUp,
    MouseMove,
    FingerDown,
    FingerUp,
    FingerMove,
    FingerCancel,
    KeyDown,
    KeyUp,
  };
  Type type = Type::Quit;
  int button = 0;          // mouse: 0 left, 1 right, 2 middle
  long long finger = 0;    // the system's finger id (any value)
  Vector2 position{0, 0};  // mouse: window points, origin top-left; finger: 0..1 across the window, top-left
  KeyCode key = KeyCode::None;
  bool repeat = false;        // a key held down and auto-repeating
  int width = 0, height = 0;  // Resized
  Vector2 windowSize{0, 0};   // Resized
};

// The SDL key (SDL_Keycode value) as an engine key; None for keys the game does not know.
KeyCode KeyFromSdlKeycode(int sdlKeycode);

class InputTranslator {
 public:
  static constexpr int kMaxFingers = 10;

  InputTranslator(InputService& input, DeviceInfo& device) : input_(input), device_(device) {}

  // The window's size in points and its drawable size in pixels (they differ on HiDPI screens).
  void SetWindowSize(Vector2 windowPoints, int drawableWidth, int drawableHeight);
  // Portrait frame (the default) or the whole drawable; takes effect at once.
  void SetFrameFit(FrameFit fit);
  void Apply(const WindowEvent& event);

  bool focused() const { return focused_; }
  bool quitRequested() const { return quit_; }
  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  // The game's frame inside the drawable.
  const FrameRect& frame() const { return frame_; }
  // Window points (origin top-left) to the frame's screen pixels (origin bottom-left).
  Vector2 WindowToScreen(Vector2 windowPoint) const;
  // 0..1 across the window from its top-left to the frame's screen pixels.
  Vector2 NormalizedToScreen(Vector2 normalized) const;

 private:
  int FingerSlot(long long finger) const;
  int ClaimFingerSlot(long long finger);
  void ReleaseAll();

  InputService& input_;
  DeviceInfo& device_;
  Vector2 windowPoints_{1, 1};
  int drawableWidth_ = 1, drawableHeight_ = 1;
  FrameFit fit_ = FrameFit::Portrait;
  FrameRect frame_;
  std::array<long long, kMaxFingers> fingers_{};  // the system finger id held by each touch id
  std::array<bool, kMaxFingers> fingerUsed_{};
  std::array<bool, 3> buttonHeld_{};
  bool focused_ = true;
  bool quit_ = false;
};

}  // namespace engine::platform
