#pragma once
// The running world's clock. Scaled time drives the game (pausing sets the scale to a tiny
// value); unscaled and real time drive UI timers that must run while paused.

namespace engine {

struct TimeState {
  float time = 0;                   // scaled seconds since the world started
  float deltaTime = 0;              // scaled seconds of this frame (the fixed step inside FixedUpdate)
  float unscaledTime = 0;           // seconds since start ignoring the scale
  float unscaledDeltaTime = 0;      // unscaled seconds of this frame
  double realtimeSinceStartup = 0;  // simulated wall clock; advances with the unscaled frame time
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;      // physics step in scaled seconds
  float fixedTime = 0;               // scaled time of the last fixed step
  float maximumDeltaTime = 0.3333f;  // no more fixed steps per frame than this much scaled time
  long long frameCount = 0;
  bool inFixedStep = false;
};

// Static view of the current world's clock, for game code that reads "the scene time".
class Time {
 public:
  static float time();
  static float deltaTime();
  static float unscaledTime();
  static float unscaledDeltaTime();
  static float realtimeSinceStartup();
  static float timeScale();
  static void SetTimeScale(float scale);
  static float fixedDeltaTime();
  static long long frameCount();
};

}  // namespace engine
