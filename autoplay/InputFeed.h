#pragma once
// Where the autoplay's fingers and keys go: the engine's scripted input, into the frame the
// world steps next — the same pointer path a finger on the screen takes. Every event is also
// written to the recording, if one is kept, with the frame it is fed on.

#include "autoplay/Tape.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Math.h"

namespace engine {
class World;
}

namespace autoplay {

class InputFeed {
 public:
  InputFeed(engine::World& world, Tape* record) : world_(world), record_(record) {}

  // The frame the next events are fed on (frames stepped so far).
  void SetFrame(long long frame) { frame_ = frame; }
  long long frame() const { return frame_; }

  void Down(engine::Vector2 at, int pointer = 0) { Pointer('D', at, pointer); }
  void Move(engine::Vector2 at, int pointer = 0) { Pointer('M', at, pointer); }
  void Up(engine::Vector2 at, int pointer = 0) { Pointer('U', at, pointer); }
  void Key(engine::KeyCode key, bool down);
  // Plays one recorded event (a replay) as it was fed.
  void Play(const TapeEvent& e);

 private:
  void Pointer(char kind, engine::Vector2 at, int pointer);
  engine::World& world_;
  Tape* record_;
  long long frame_ = 0;
};

}  // namespace autoplay
