#pragma once
// The hit flash that soldiers, vehicles, the player and covers share: two fading pulses of the
// material's white value. One call steps the fade by a frame.

// Lowers `whiteTime` by `step`; `shown` is the value to show this frame. When a pulse runs out
// the second one starts at full white on the next frame; returns true once the second has ended.
inline bool StepWhiteFlash(float& whiteTime, int& whiteNumNow, float step, float& shown) {
  whiteTime -= step;
  shown = whiteTime;
  if (whiteTime >= 0) return false;
  if (whiteNumNow > 0) return true;
  whiteTime = 1;
  whiteNumNow += 1;
  return false;
}
