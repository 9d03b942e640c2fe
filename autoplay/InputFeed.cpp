/*
 * Turns finger, key and level events into one TapeEvent form and sends them through Play, so live
 * input and a replayed tape reach the scripted input by the same switch and are recorded alike.
 */
#include "autoplay/InputFeed.h"

#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"
#include "progress/LocalDataManager.h"

namespace autoplay {

void InputFeed::Pointer(char kind, engine::Vector2 at, int pointer) {
  Play(TapeEvent{frame_, kind, at.x, at.y, pointer, false});
}

void InputFeed::Key(engine::KeyCode key, bool down) { Play(TapeEvent{frame_, 'K', 0, 0, static_cast<int>(key), down}); }

void InputFeed::Play(const TapeEvent& e) {
  engine::ScriptedInput& input = world_.Service<engine::InputService>().scripted();
  const engine::Vector2 at{e.x, e.y};
  switch (e.kind) {
    case 'D':
      input.Down(at, e.id);
      break;
    case 'M':
      input.Move(at, e.id);
      break;
    case 'U':
      input.Up(at, e.id);
      break;
    case 'C':
      input.Cancel(e.id);
      break;
    case 'K':
      if (e.down)
        input.KeyDown(static_cast<engine::KeyCode>(e.id));
      else
        input.KeyUp(static_cast<engine::KeyCode>(e.id));
      break;
    case 'L':
      // Moving on to the next level after one that was given up, as the --level aid does.
      LocalDataManager::SetLocalData(LocalDataType::Level, e.id);
      break;
    default:
      // An unknown kind leaves here, before the recording step, so the tape holds only events that
      // were played.
      return;
  }
  if (record_) {
    TapeEvent copy = e;
    // The copy is stamped with the feed's current frame, whatever frame the played event carried.
    copy.frame = frame_;
    record_->events.push_back(copy);
  }
}

}  // namespace autoplay
