/*
 * Turns queued raw input into one frame's state. PreUpdate resets the per-frame flags, lets the
 * script queue its frame, then applies the queue in arrival order. Keys change in Apply, while
 * pointer entries go through ApplyPointer, which updates the pointer record, mouse buttons and
 * touches before Emit adds the event to the frame's list.
 */
#include "engine/input/InputService.h"

#include <algorithm>
#include <utility>

namespace engine {

void InputService::QueueReleaseAll() {
  // Starts at 1 because key 0 is None, which marks a queue entry as pointer input.
  for (size_t k = 1; k < kKeyCodeCount; ++k)
    if (held_[k]) QueueKey(static_cast<KeyCode>(k), false);
  for (const Pointer& p : pointers_)
    if (p.down) QueuePointer(PointerAction::Cancel, p.id, p.position);
}

bool InputService::GetMouseButton(int button) const {
  return button >= 0 && button < 3 && mouseHeld_[static_cast<size_t>(button)];
}
bool InputService::GetMouseButtonDown(int button) const {
  return button >= 0 && button < 3 && mouseDown_[static_cast<size_t>(button)];
}
bool InputService::GetMouseButtonUp(int button) const {
  return button >= 0 && button < 3 && mouseUp_[static_cast<size_t>(button)];
}

bool InputService::IsPointerDown(int pointerId) const {
  for (const Pointer& p : pointers_)
    if (p.id == pointerId) return p.down;
  return false;
}

void InputService::PreUpdate() {
  BeginFrame();
  // Runs before the swap so that scripted input joins this frame, behind whatever the platform
  // queued earlier.
  scripted_.PlayFrame(*this);
  // Input queued from here on (by the platform or a handler) belongs to the next frame.
  std::swap(queue_, draining_);
  for (const QueuedInput& in : draining_) Apply(in);
  draining_.clear();
}

void InputService::BeginFrame() {
  down_.fill(false);
  up_.fill(false);
  mouseDown_.fill(false);
  mouseUp_.fill(false);
  frameEvents_.clear();
  // Ended and canceled touches stay listed for the frame they finished in and are dropped here, at
  // the start of the next.
  std::erase_if(touches_,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0, 0};
  }
}

void InputService::Apply(const QueuedInput& in) {
  if (in.key == KeyCode::None) {
    ApplyPointer(in.pointer);
    return;
  }
  const size_t k = Index(in.key);
  // A repeated down of a held key changes nothing, so auto-repeat does not set down_ again. A
  // press and release in one frame sets both down_ and up_ and leaves held_ false.
  if (in.keyDown && !held_[k]) {
    held_[k] = true;
    down_[k] = true;
  } else if (!in.keyDown && held_[k]) {
    held_[k] = false;
    up_[k] = true;
  }
}

InputService::Pointer* InputService::FindPointer(int id) {
  for (Pointer& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

Touch* InputService::FindTouch(int id) {
  for (Touch& t : touches_)
    if (t.fingerId == id) return &t;
  return nullptr;
}

void InputService::ApplyPointer(const PointerInput& raw) {
  PointerInput in = raw;
  Pointer* p = FindPointer(in.pointerId);
  if (!p) {
    // A new pointer starts at the reported position, so its first delta is zero.
    pointers_.push_back(Pointer{in.pointerId, in.position, false});
    p = &pointers_.back();
  }
  const bool mouse = IsMousePointer(in.pointerId);
  const int button = mouse ? MouseButtonOf(in.pointerId) : -1;
  // Id -2 gives button 1; id -4 gives 3, which has no slot in the button arrays but still produces
  // events.
  const bool knownButton = button >= 0 && button < 3;
  if (in.action == PointerAction::Cancel) in.position = p->position;  // a cancel reports no position
  if (mouse) mousePosition_ = in.position;

  // A second down of a pressed pointer is a move; an up of a released one is a hover.
  if (in.action == PointerAction::Down && p->down) in.action = PointerAction::Move;
  const bool ending = in.action == PointerAction::Up || in.action == PointerAction::Cancel;
  // Hovering only updates the stored position: no event, and no movement counted towards a later
  // press.
  if (!p->down && in.action != PointerAction::Down) {
    p->position = in.position;
    return;
  }

  // Must be taken before the stored position is overwritten on the next line.
  const Vector2 delta = in.position - p->position;
  p->position = in.position;
  if (in.action == PointerAction::Down) p->down = true;
  if (ending) p->down = false;

  if (knownButton) {
    const size_t b = static_cast<size_t>(button);
    if (in.action == PointerAction::Down) {
      mouseHeld_[b] = true;
      mouseDown_[b] = true;
    } else if (ending) {
      mouseHeld_[b] = false;
      mouseUp_[b] = true;
    }
  }
  if (!mouse) {
    Touch* t = FindTouch(in.pointerId);
    if (in.action == PointerAction::Down) {
      if (!t) {
        touches_.push_back(Touch{in.pointerId, in.position, {0, 0}, TouchPhase::Began});
      } else {  // lifted and put down again inside one frame
        t->position = in.position;
        t->phase = TouchPhase::Began;
      }
    } else if (t) {
      t->position = in.position;
      t->deltaPosition += delta;
      if (in.action == PointerAction::Up) {
        t->phase = TouchPhase::Ended;
      } else if (in.action == PointerAction::Cancel) {
        // A touch that lands and moves in one frame stays Began, with the movement kept in
        // deltaPosition, so the start is not hidden.
        t->phase = TouchPhase::Canceled;
      } else if (t->phase != TouchPhase::Began) {
        t->phase = TouchPhase::Moved;
      }
    }
  }
  Emit(in);
}

// Scans backwards past other pointers' events. A merged move keeps its earlier place: moves of
// pointers 0, 1, 0 leave two events, pointer 0 first with its latest position.
void InputService::Emit(const PointerInput& in) {
  if (in.action == PointerAction::Move) {
    // Merge with this pointer's previous move if nothing else of it came in between.
    for (auto it = frameEvents_.rbegin(); it != frameEvents_.rend(); ++it) {
      if (it->pointerId != in.pointerId) continue;
      if (it->action == PointerAction::Move) {
        it->position = in.position;
        return;
      }
      break;
    }
  }
  frameEvents_.push_back(in);
}

}  // namespace engine
