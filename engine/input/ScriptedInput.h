#pragma once
// Input written ahead of time, frame by frame, for tests and the autoplay. Calls add events
// to the frame under the cursor (the next frame the world steps, to begin with); Then()
// moves the cursor on. Each world step plays one frame of the script.
//
//   input.scripted().Down({100, 200}).Then().Move({130, 200}).Then().Up({130, 200});

#include <deque>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/PointerInput.h"

namespace engine {

class InputService;

class ScriptedInput {
 public:
  static constexpr int kFinger = 0;  // the default pointer: the first finger

  ScriptedInput& Down(Vector2 position, int pointerId = kFinger);
  ScriptedInput& Move(Vector2 position, int pointerId = kFinger);
  ScriptedInput& Up(Vector2 position, int pointerId = kFinger);
  ScriptedInput& Cancel(int pointerId = kFinger);
  ScriptedInput& KeyDown(KeyCode key);
  ScriptedInput& KeyUp(KeyCode key);
  // Later calls land `frames` frames after the current one.
  ScriptedInput& Then(int frames = 1);

  // Down in the cursor's frame and up in the next; the cursor ends on the up frame.
  ScriptedInput& Tap(Vector2 position, int pointerId = kFinger);
  ScriptedInput& PressKey(KeyCode key);
  // Down at `from`, then one move per frame for `steps` frames ending at `to`, then up at
  // `to` in the frame after; the cursor ends on the up frame.
  ScriptedInput& Drag(Vector2 from, Vector2 to, int steps, int pointerId = kFinger);

  bool empty() const { return frames_.empty(); }
  int pendingFrames() const { return static_cast<int>(frames_.size()); }
  void Clear();

 private:
  friend class InputService;
  struct Event {
    PointerInput pointer;
    KeyCode key;  // None: a pointer event
    bool keyDown;
  };
  std::vector<Event>& CursorFrame();
  void PlayFrame(InputService& input);  // queues the first frame's events and drops it

  std::deque<std::vector<Event>> frames_;
  size_t cursor_ = 0;  // index into frames_ of the frame new events go to
};

}  // namespace engine
