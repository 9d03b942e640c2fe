#pragma once
// Where the game is drawn inside the window. The game is made for a phone held upright, so
// by default it keeps a 9:16 portrait frame centred in whatever the window or screen is,
// with black bars around it; `Fill` gives it the whole drawable instead. The frame is the
// game's screen: its size is the device's screen size, the scene and UI are drawn into it
// and pointer positions are measured from its bottom-left corner.
//
// Also the window's opening size: the largest 9:16 portrait window that fits the display's
// usable area (the screen less panels and docks) with room for the title bar.

namespace engine::platform {

enum class FrameFit { Portrait, Fill };

struct FrameRect {
  int x = 0, y = 0;  // drawable pixels from the bottom-left corner
  int width = 1, height = 1;
  bool operator==(const FrameRect&) const = default;
};

inline constexpr int kPortraitWide = 9;
inline constexpr int kPortraitHigh = 16;

// The game's frame in a drawable of the given size (at least 1 x 1 pixel).
FrameRect FitGameFrame(int drawableWidth, int drawableHeight, FrameFit fit);

struct WindowSize {
  int width = 540, height = 960;
  bool operator==(const WindowSize&) const = default;
};

// Room left above the window for the title bar the window manager adds.
inline constexpr int kTitleBarAllowance = 48;
// Below this the game's text is no longer readable; a smaller display gets this anyway.
inline constexpr WindowSize kSmallestWindow{270, 480};

// The opening size for a display whose usable area is usableWidth x usableHeight points.
WindowSize PortraitWindowSize(int usableWidth, int usableHeight);

}  // namespace engine::platform
