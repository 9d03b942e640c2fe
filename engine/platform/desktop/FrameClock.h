#pragma once
// The frame time the desktop loop hands to World::Step: the wall-clock time since the last
// frame, or a fixed step for recorded runs (screenshots), so a picture does not depend on
// how fast the machine drew the frames before it. After a pause the clock restarts, so the
// first frame back is short rather than the length of the pause. (World::Step also clamps
// every frame to 0.1 s, so a stall never explodes the simulation.)

#include <algorithm>

namespace engine::platform {

class FrameClock {
 public:
  // fixedStep > 0: every Tick returns it.
  explicit FrameClock(float fixedStep = 0) : fixedStep_(fixedStep) {}

  void Restart(double nowSeconds) {
    last_ = nowSeconds;
    started_ = true;
  }
  // Seconds since the previous Tick (or Restart); 0 for the very first.
  float Tick(double nowSeconds) {
    if (fixedStep_ > 0) return fixedStep_;
    if (!started_) {
      Restart(nowSeconds);
      return 0;
    }
    const double dt = std::max(0.0, nowSeconds - last_);
    last_ = nowSeconds;
    return static_cast<float>(dt);
  }

 private:
  float fixedStep_;
  double last_ = 0;
  bool started_ = false;
};

}  // namespace engine::platform
