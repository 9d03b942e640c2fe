#include "engine/platform/desktop/GameFrame.h"

#include <algorithm>

namespace engine::platform {

FrameRect FitGameFrame(int drawableWidth, int drawableHeight, FrameFit fit) {
  const int w = std::max(1, drawableWidth), h = std::max(1, drawableHeight);
  if (fit == FrameFit::Fill) return {0, 0, w, h};
  // Whichever side limits the 9:16 frame gets used in full; the other is rounded to the
  // nearest pixel so a 540 x 960 window is exactly its own frame. Integer maths: no drift.
  FrameRect r;
  if (static_cast<long long>(w) * kPortraitHigh >= static_cast<long long>(h) * kPortraitWide) {
    r.height = h;
    r.width = std::clamp(
        static_cast<int>((static_cast<long long>(h) * kPortraitWide * 2 + kPortraitHigh) / (2 * kPortraitHigh)), 1, w);
  } else {
    r.width = w;
    r.height = std::clamp(
        static_cast<int>((static_cast<long long>(w) * kPortraitHigh * 2 + kPortraitWide) / (2 * kPortraitWide)), 1, h);
  }
  r.x = (w - r.width) / 2;
  r.y = (h - r.height) / 2;
  return r;
}

WindowSize PortraitWindowSize(int usableWidth, int usableHeight) {
  const int high = std::min(usableHeight - kTitleBarAllowance, usableWidth * kPortraitHigh / kPortraitWide);
  if (high < kSmallestWindow.height) return kSmallestWindow;
  // The width follows the height down to whole pixels, so the frame never needs bars.
  const int wide = high * kPortraitWide / kPortraitHigh;
  return {wide, wide * kPortraitHigh / kPortraitWide};
}

}  // namespace engine::platform
