#pragma once
// The desktop front-end's entry point: opens the window (portrait 540 x 960 by default, or
// the largest portrait size the display holds, or where the player left it),
// sets the device's screen size, dpi and graphics shader level (the platform and the system
// memory are the caller's business), plugs the SDL2_mixer sound backend
// into the world's Audio service, and runs the world frame by frame until the window closes
// (or for `frames` frames), drawing the 3-D scene and then the UI after every step.
//
//   engine::platform::DesktopOptions options;
//   options.screenshotPath = "start.png";  options.frames = 120;
//   return engine::platform::RunDesktop(world, options, [&] { /* before every step */ });
//
// Frame pacing: vsync on; each frame steps the world by the wall-clock time since the last
// one (World::Step clamps it to 0.1 s, and fixed physics steps run inside it). A run with a
// screenshot uses a fixed 1/60 s per frame instead, so the picture does not depend on how
// fast the machine is. When the window loses the focus every key and pointer is released
// and the world is no longer stepped (its time scale is left alone) until the focus comes
// back; sound holds too. Recorded runs (frames >= 0) ignore the focus.
//
// The game keeps its portrait frame centred in the window or screen (GameFrame.h), with
// black bars around it, unless `fit` is Fill.
//
// Nothing here exposes SDL or GL; the app includes this header only.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/desktop/GameFrame.h"
#include "engine/platform/desktop/InputTranslator.h"

namespace engine::platform {

struct DesktopRunReport {
  int frames = 0;          // frames drawn
  double seconds = 0;      // wall-clock time from the first frame to the last
  std::string glRenderer;  // the driver's own name, "llvmpipe (...)" for Mesa's software renderer
  std::string glVersion;
  bool vsync = false;
  bool sound = false;     // the mixer opened a device
  int lastDrawCalls = 0;  // scene and UI, of the last frame
  int lastShadowCasters = 0;
  int lastSceneDrawCalls = 0;  // the 3-D scene alone
  int lastTriangles = 0;       // drawn through the cameras (shadow pass not counted)
};

struct DesktopOptions {
  int width = 540;
  int height = 960;
  bool fitDisplay = false;  // open at the largest portrait size the display holds
  // Non-empty: the window opens where this file says it was left, and the place is written
  // back when the run ends (never for a recorded run, whose pictures must not depend on it).
  std::string placementFile;
  FrameFit fit = FrameFit::Portrait;
  bool quietLibraries = true;  // keep the sound libraries' own messages off the terminal
  bool resizable = true;
  bool fullscreen = false;
  bool vsync = true;
  bool sound = true;
  std::string title = "Outpost";
  // Non-empty: write a frame to this PNG file and stop: frame `frames` when frames >= 1,
  // else the first frame for which `captureReady` says yes (the game has loaded). Such a
  // recorded run is silent: it opens no audio device.
  std::string screenshotPath;
  std::function<bool()> captureReady;
  int captureLimit = 1800;  // frames to wait for captureReady before giving up
  // >= 0: stop after this many frames; < 0: run until the window is closed.
  int frames = -1;
  // Runs once the window is open and the device's screen size, dpi and graphics level are
  // set, before the first frame (the place to load the first scene, so what it rates and
  // lays out sees the real window). Returning false ends the run with exit code 1.
  std::function<bool()> onStart;
  // Asked after every frame; false ends the run with exit code 1 (start-up found broken data).
  std::function<bool()> keepRunning;
  // Asked after every frame; true ends the run as a closed window does (a stop signal).
  std::function<bool()> stopRequested;
  // Told when the window gains (true) or loses (false) the focus.
  std::function<void(bool focused)> onFocusChanged;
  DesktopRunReport* report = nullptr;  // filled when set
};

// Returns the process exit code: 0 on a normal end, 1 when the window, the GL context or the
// screenshot failed (the reason is printed on stderr).
int RunDesktop(World& world, const DesktopOptions& options, std::function<void()> perFrameHook = {});

// The same front-end one frame at a time, for programs that drive the loop themselves (the
// benchmarks). RunDesktop is a loop over it.
class DesktopSession {
 public:
  enum class Frame { Stepped, Paused, Closed };

  // Opens the window, sound and renderers for `world`; null (and *error) when it cannot.
  // `options.screenshotPath`, `frames` and `report` are RunDesktop's business and unused here.
  static std::unique_ptr<DesktopSession> Open(World& world, const DesktopOptions& options, std::string* error);
  ~DesktopSession();
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;

  // Handles the window's events, steps the world by `frameSeconds` (< 0: the wall-clock time
  // since the last frame) unless the game is paused, and draws it. Present shows the picture.
  Frame RunFrame(float frameSeconds, const std::function<void()>& perFrameHook);
  void Present();
  // Writes what the last RunFrame drew (call before Present); false with *error when it cannot.
  bool SaveScreenshot(const std::string& path, std::string* error);
  // Handles an event at the next RunFrame as if the window had reported it (before what the
  // window reports itself); for checks of the front-end without a person at the keyboard.
  void QueueEvent(const WindowEvent& event);
  // Whether the focus counts: when false the game runs on while the window is in the background.
  void SetPauseWhenUnfocused(bool pause) { pauseWhenUnfocused_ = pause; }
  // Without vsync from the driver (a virtual display) Present holds the frame rate near 60;
  // off, frames come as fast as they are drawn (recordings, benchmarks).
  void SetFramePacing(bool pace);
  void SetFocusListener(std::function<void(bool)> listener);
  // Writes the window's place to `path` (nothing while full screen); false when it cannot.
  bool SavePlacement(const std::string& path) const;

  // The whole drawable (what a screenshot holds) and the game's frame inside it.
  int width() const;
  int height() const;
  const FrameRect& frame() const;
  void FillReport(DesktopRunReport& report) const;

 private:
  struct State;
  explicit DesktopSession(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
  bool pauseWhenUnfocused_ = true;
};

}  // namespace engine::platform
