/*
 * Holds a script as a queue of frames and feeds one to the input service per PlayFrame call.
 * Builder calls append to the frame at cursor_, and Then moves the cursor on.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/input/InputService.h"

namespace engine {

// Adds empty frames until the cursor's frame exists.
std::vector<ScriptedInput::Event>& ScriptedInput::CursorFrame() {
  while (frames_.size() <= cursor_) frames_.emplace_back();
  return frames_[cursor_];
}

ScriptedInput& ScriptedInput::Down(Vector2 position, int pointerId) {
  CursorFrame().push_back(Event{{PointerAction::Down, pointerId, position}, KeyCode::None, false});
  return *this;
}
ScriptedInput& ScriptedInput::Move(Vector2 position, int pointerId) {
  CursorFrame().push_back(Event{{PointerAction::Move, pointerId, position}, KeyCode::None, false});
  return *this;
}
ScriptedInput& ScriptedInput::Up(Vector2 position, int pointerId) {
  CursorFrame().push_back(Event{{PointerAction::Up, pointerId, position}, KeyCode::None, false});
  return *this;
}
ScriptedInput& ScriptedInput::Cancel(int pointerId) {
  // InputService substitutes the pointer's last position for this zero one.
  CursorFrame().push_back(Event{{PointerAction::Cancel, pointerId, {0, 0}}, KeyCode::None, false});
  return *this;
}
ScriptedInput& ScriptedInput::KeyDown(KeyCode key) {
  CursorFrame().push_back(Event{{}, key, true});
  return *this;
}
ScriptedInput& ScriptedInput::KeyUp(KeyCode key) {
  CursorFrame().push_back(Event{{}, key, false});
  return *this;
}
ScriptedInput& ScriptedInput::Then(int frames) {
  if (frames > 0) cursor_ += static_cast<size_t>(frames);
  CursorFrame();  // an empty frame still takes its step
  return *this;
}

ScriptedInput& ScriptedInput::Tap(Vector2 position, int pointerId) {
  return Down(position, pointerId).Then().Up(position, pointerId);
}
ScriptedInput& ScriptedInput::PressKey(KeyCode key) { return KeyDown(key).Then().KeyUp(key); }

// With 4 steps from x 0 to 100, the moves reach 25, 50, 75 and 100 on the four frames after the
// Down, and the Up follows one frame later. With 0 steps the loop and its division are skipped.
ScriptedInput& ScriptedInput::Drag(Vector2 from, Vector2 to, int steps, int pointerId) {
  Down(from, pointerId);
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    Then().Move(from + (to - from) * t, pointerId);
  }
  return Then().Up(to, pointerId);
}

void ScriptedInput::Clear() {
  frames_.clear();
  cursor_ = 0;
}

void ScriptedInput::PlayFrame(InputService& input) {
  if (frames_.empty()) {
    cursor_ = 0;
    return;
  }
  for (const Event& e : frames_.front()) {
    if (e.key == KeyCode::None) {
      input.Queue(e.pointer);
    } else {
      input.QueueKey(e.key, e.keyDown);
    }
  }
  frames_.pop_front();
  // Removing the front shifts the remaining frames down by one, so the cursor follows its frame:
  // after Tap it is 1, and one played frame later 0, still the frame holding the Up.
  if (cursor_ > 0) --cursor_;
}

}  // namespace engine
