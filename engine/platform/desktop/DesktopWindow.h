#pragma once
// The SDL2 window with its OpenGL 3.3 core context (through libepoxy), the event pump that
// turns SDL events into WindowEvents, and the clock. The only file pair that talks to SDL's
// video side; it exposes no SDL type.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/platform/desktop/InputTranslator.h"
#include "engine/platform/desktop/WindowPlacement.h"

struct SDL_Window;

namespace engine::platform {

struct WindowConfig {
  std::string title = "Outpost";
  // The size when neither fitDisplay nor a remembered place applies.
  int width = 540;
  int height = 960;
  // Open at the largest portrait size the primary display's usable area holds.
  bool fitDisplay = false;
  // Where the player left the window last time; used when it still fits on a display.
  std::optional<ScreenRect> remembered;
  bool resizable = true;
  bool fullscreen = false;
  bool vsync = true;
};

class DesktopWindow {
 public:
  // Opens the window and its GL context; null (and *error says why) when it cannot.
  static std::unique_ptr<DesktopWindow> Open(const WindowConfig& config, std::string* error);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // The window's inside in desktop points, as a place to remember (nothing while full screen).
  std::optional<ScreenRect> placement() const;
  bool fullscreen() const;

  // Appends the events waiting since the last call; never blocks. A change of the drawable
  // size comes as a Resized event even when the system sent none (entering full screen).
  void PollEvents(std::vector<WindowEvent>& out);
  // Sleeps until an event arrives or the time is up (a paused game need not spin).
  void WaitForEvent(int timeoutMs);
  void Swap();
  // Sleeps for the given seconds (pacing when there is no vsync).
  static void Sleep(double seconds);

  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  Vector2 windowSize() const;
  bool vsync() const { return vsync_; }
  // Seconds on a steady clock.
  double Now() const;
  // What the driver says about itself ("llvmpipe (LLVM 15.0.6, 256 bits)", "4.5 (Core Profile) Mesa 22.3.6").
  const std::string& glRenderer() const { return glRenderer_; }
  const std::string& glVersion() const { return glVersion_; }
  int glMajor() const { return glMajor_; }
  int glMinor() const { return glMinor_; }
  // Dots per inch of the display, 0 when the system does not say.
  float dpi() const { return dpi_; }

 private:
  DesktopWindow() = default;
  void RefreshSize();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool ownsVideo_ = false;
  int drawableWidth_ = 0, drawableHeight_ = 0;
  bool vsync_ = false;
  std::string glRenderer_, glVersion_;
  int glMajor_ = 0, glMinor_ = 0;
  float dpi_ = 0;
};

}  // namespace engine::platform
