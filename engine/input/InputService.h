#pragma once
// The world's input state: keys, mouse buttons and position, touches, and the pointer
// events of this frame. Platforms (and the scripted source below) queue raw input at any
// time; PreUpdate applies everything queued to the state of the new frame, so "pressed this
// frame" is true for exactly one frame and every handler of a frame sees the same state.
//
// Moves of one pointer inside a frame are merged into one, so a frame delivers each
// pointer's movement once however many motion samples the platform produced.

#include <array>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/KeyCode.h"
#include "engine/input/PointerInput.h"
#include "engine/input/ScriptedInput.h"

namespace engine {

enum class TouchPhase : unsigned char { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{0, 0};
  Vector2 deltaPosition{0, 0};  // movement during this frame, in pixels
  TouchPhase phase = TouchPhase::Began;
};

class InputService : public WorldService {
 public:
  static constexpr int kPriority = -100;  // before the UI routes this frame's pointer events
  int Priority() const override { return kPriority; }
  void PreUpdate() override;

  // --- queueing (applied at the start of the next frame) ---
  void Queue(const PointerInput& input) { queue_.push_back(QueuedInput{input, KeyCode::None, false}); }
  void QueuePointer(PointerAction action, int pointerId, Vector2 position) {
    Queue(PointerInput{action, pointerId, position});
  }
  void QueueKey(KeyCode key, bool down) { queue_.push_back(QueuedInput{{}, key, down}); }
  // Releases every held key and cancels every pressed pointer (the window lost focus).
  void QueueReleaseAll();
  // Tests and the autoplay script their input frame by frame here.
  ScriptedInput& scripted() { return scripted_; }

  // --- this frame's state ---
  bool GetKey(KeyCode key) const { return held_[Index(key)]; }
  bool GetKeyDown(KeyCode key) const { return down_[Index(key)]; }
  bool GetKeyUp(KeyCode key) const { return up_[Index(key)]; }

  Vector2 mousePosition() const { return mousePosition_; }
  // button 0 left, 1 right, 2 middle.
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;

  // Touches of this frame, including the ones that ended in it.
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }

  // This frame's pointer events in arrival order: Down, at most one Move per pointer between
  // its other events, Up or Cancel. A Move only appears for a pointer that is down.
  const std::vector<PointerInput>& pointerEvents() const { return frameEvents_; }
  bool IsPointerDown(int pointerId) const;

 private:
  struct QueuedInput {
    PointerInput pointer;
    KeyCode key;  // None: a pointer entry
    bool keyDown;
  };
  struct Pointer {
    int id;
    Vector2 position;
    bool down;
  };
  static size_t Index(KeyCode key) { return static_cast<size_t>(key) < kKeyCodeCount ? static_cast<size_t>(key) : 0; }
  void BeginFrame();
  void Apply(const QueuedInput& in);
  void ApplyPointer(const PointerInput& in);
  void Emit(const PointerInput& in);
  Pointer* FindPointer(int id);
  Touch* FindTouch(int id);

  std::vector<QueuedInput> queue_;
  std::vector<QueuedInput> draining_;  // swapped with queue_ so input queued by handlers waits a frame
  ScriptedInput scripted_;

  std::array<bool, kKeyCodeCount> held_{};
  std::array<bool, kKeyCodeCount> down_{};
  std::array<bool, kKeyCodeCount> up_{};
  std::array<bool, 3> mouseHeld_{};
  std::array<bool, 3> mouseDown_{};
  std::array<bool, 3> mouseUp_{};
  Vector2 mousePosition_{0, 0};
  std::vector<Pointer> pointers_;  // every pointer seen; `down` tells which are pressed
  std::vector<Touch> touches_;
  std::vector<PointerInput> frameEvents_;
};

}  // namespace engine
