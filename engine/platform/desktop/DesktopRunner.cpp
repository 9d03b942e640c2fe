/*
 * Runs a world inside a desktop window, one frame at a time. DesktopSession::Open builds the
 * window first, since the renderers need its GL context, then the renderers and the sound.
 * RunFrame passes window events to the translator, decides whether the game is paused, steps the
 * world and draws; Present then shows the picture and holds the pace. RunDesktop loops over these
 * two, and takes a screenshot between them while the drawn frame is still in the framebuffer.
 */
#include "engine/platform/desktop/DesktopRunner.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/input/DeviceInfo.h"
#include "engine/input/InputService.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/platform/desktop/Font.h"
#include "engine/platform/desktop/FrameClock.h"
#include "engine/platform/desktop/InputTranslator.h"
#include "engine/platform/desktop/MixerAudioBackend.h"
#include "engine/platform/desktop/SceneRenderer.h"
#include "engine/platform/desktop/Screenshot.h"
#include "engine/platform/desktop/UiRenderer.h"
#include "engine/platform/desktop/WindowPlacement.h"
#include "engine/ui/UiService.h"

namespace engine::platform {
namespace {

constexpr float kRecordedFrame = 1.0f / 60.0f;
constexpr double kPacedFrame = 1.0 / 60.0;  // when the driver gives no vsync
// Bounds the wait while paused, so RunDesktop still gets to ask keepRunning and stopRequested
// about ten times a second.
constexpr int kPausedWaitMs = 100;

// Shader capability on the engine's scale from the GL version the context offers.
int ShaderLevelOf(int major, int minor) {
  // Joins the version into one number, so 4.1 becomes 41. The results are on another scale and are
  // not GL versions: 4.1 gives 46, 4.3 and up give 50, and anything below 4.0 gives 40. The tests
  // must run from the highest down.
  const int v = major * 10 + minor;
  if (v >= 43) return 50;
  if (v >= 41) return 46;
  if (v >= 40) return 45;
  return 40;
}

}  // namespace

// Member order is teardown order reversed: the renderers go while the GL context lives, the
// mixer is handed back (SoundOff) while SDL still runs, the window goes last.
struct DesktopSession::State {
  World& world;
  std::unique_ptr<DesktopWindow> window;
  // Not owned: the Audio service holds the backend. Null when the session plays no sound.
  MixerAudioBackend* mixer = nullptr;
  struct SoundOff {
    // Points back at the enclosing State, which therefore must stay at one address; the session
    // keeps it behind a unique_ptr.
    State* state;
    ~SoundOff() {
      // The world outlives the session, so its Audio service is given a silent backend in place of
      // the mixer, which would otherwise remain there after the window is gone.
      if (state->mixer) state->world.Service<Audio>().SetBackend(std::make_unique<NullAudioBackend>());
    }
  } soundOff{this};
  InputTranslator translator;
  SceneRenderer scene;
  UiRenderer ui;
  FrameClock clock;
  // Kept between frames so that its storage is reused.
  std::vector<WindowEvent> events;
  std::vector<WindowEvent> injected;  // QueueEvent's, handled first
  std::vector<std::uint8_t> pixels;
  std::function<void(bool)> focusListener;
  // The listener hears of changes from this value, so a window that has the focus from the start
  // causes no call.
  bool focused = true;
  bool paused = false;
  bool pacing = false;
  // When the next frame is due, on the window's clock; used while pacing.
  double nextFrame = 0;
  int frames = 0;
  // Time of the first stepped frame; negative until there is one.
  double firstFrame = -1;

  State(World& w, std::unique_ptr<DesktopWindow> win)
      : world(w), window(std::move(win)), translator(w.Service<InputService>(), w.Service<DeviceInfo>()) {
    events.reserve(64);
    injected.reserve(16);
  }
  void Draw() {
    // The bars: everything outside the game's frame is black.
    glViewport(0, 0, translator.drawableWidth(), translator.drawableHeight());
    // glClear obeys the scissor test, so a rectangle left over from earlier drawing would keep the
    // bars from being cleared.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The scene goes first so that the UI lies on top of it.
    scene.Render(world, translator.frame());
    ui.Draw(world.Service<ui::UiService>().drawList(), translator.frame());
  }
};

DesktopSession::DesktopSession(std::unique_ptr<State> state) : state_(std::move(state)) {}
// Defined here because destroying the unique_ptr needs the complete State, which the header only
// declares.
DesktopSession::~DesktopSession() = default;

// Fails when the window cannot open or a renderer's shaders do not build. A missing font or sound
// device is reported on stderr and the session goes on without it.
std::unique_ptr<DesktopSession> DesktopSession::Open(World& world, const DesktopOptions& options, std::string* error) {
  world.MakeCurrent();
  WindowConfig config;
  config.title = options.title;
  config.width = options.width;
  config.height = options.height;
  config.fitDisplay = options.fitDisplay;
  if (!options.placementFile.empty()) config.remembered = LoadPlacement(options.placementFile);
  config.resizable = options.resizable;
  config.fullscreen = options.fullscreen;
  config.vsync = options.vsync;
  std::unique_ptr<DesktopWindow> window = DesktopWindow::Open(config, error);
  if (!window) return nullptr;

  DeviceInfo& device = world.Service<DeviceInfo>();
  device.SetGraphicsShaderLevel(ShaderLevelOf(window->glMajor(), window->glMinor()));
  // An unknown dpi leaves the device's earlier value in place.
  if (window->dpi() > 0) device.SetDpi(window->dpi());

  // The window belongs to State from here on, so a later failure return tears everything down in
  // State's order.
  auto state = std::make_unique<State>(world, std::move(window));
  State& s = *state;
  s.translator.SetFrameFit(options.fit);
  // Draw takes its viewport from the translator, so the size has to be there before the first
  // frame.
  s.translator.SetWindowSize(s.window->windowSize(), s.window->drawableWidth(), s.window->drawableHeight());
  s.pacing = !s.window->vsync();

  std::string why;
  if (!s.scene.Init(&why)) {
    if (error) *error = "the scene shaders do not build: " + why;
    return nullptr;
  }
  std::unique_ptr<Font> font = Font::LoadDefault(&why);
  if (!font) std::fprintf(stderr, "outpost: %s\n", why.c_str());
  if (!s.ui.Init(std::move(font), &why)) {
    if (error) *error = "the UI shaders do not build: " + why;
    return nullptr;
  }
  if (std::unique_ptr<Font> display = Font::LoadDisplay(&why))
    s.ui.SetDisplayFont(std::move(display));
  else
    std::fprintf(stderr, "outpost: %s\n", why.c_str());
  if (options.sound) {
    MixerAudioBackend::Options sound;
    sound.quietLibraries = options.quietLibraries;
    if (auto backend = MixerAudioBackend::Open(sound, &why)) {
      // The pointer must be taken before the move on the next line empties `backend`.
      s.mixer = backend.get();
      world.Service<Audio>().SetBackend(std::move(backend));
    } else {
      std::fprintf(stderr, "outpost: playing without sound (%s)\n", why.c_str());
    }
  }
  // Restarted last, so the time spent on the set-up above does not count as game time.
  s.clock.Restart(s.window->Now());
  s.nextFrame = s.window->Now();
  // The constructor is private, which rules out make_unique.
  return std::unique_ptr<DesktopSession>(new DesktopSession(std::move(state)));
}

DesktopSession::Frame DesktopSession::RunFrame(float frameSeconds, const std::function<void()>& perFrameHook) {
  State& s = *state_;
  s.events.clear();
  // Queued events move to the front and PollEvents then gets the same list for the window's own.
  // The swap also leaves `injected` empty for the next frame.
  s.events.swap(s.injected);
  s.window->PollEvents(s.events);
  for (const WindowEvent& e : s.events) s.translator.Apply(e);
  // Closing returns before the step and the draw, so this last call is not counted as a frame.
  if (s.translator.quitRequested()) return Frame::Closed;
  if (s.translator.focused() != s.focused) {
    s.focused = s.translator.focused();
    if (s.focusListener) s.focusListener(s.focused);
  }

  const bool away = pauseWhenUnfocused_ && !s.translator.focused();
  // Sound and clock are touched on a change of state, not on each paused frame.
  if (away != s.paused) {
    s.paused = away;
    if (s.mixer) s.paused ? s.mixer->Pause() : s.mixer->Resume();
    if (!s.paused) s.clock.Restart(s.window->Now());  // the time away is not game time
  }
  if (s.paused) {
    s.Draw();  // the window keeps its picture while the game holds
    s.window->WaitForEvent(kPausedWaitMs);
    return Frame::Paused;
  }

  const double now = s.window->Now();
  // Ticks even when the caller gives a fixed step, which keeps the clock up to date should a later
  // call ask for wall-clock time.
  const float elapsed = s.clock.Tick(now);
  if (s.firstFrame < 0) s.firstFrame = now;
  if (perFrameHook) perFrameHook();
  // Zero is a valid step; a negative value selects the wall-clock time.
  s.world.Step(frameSeconds >= 0 ? frameSeconds : elapsed);
  s.Draw();
  ++s.frames;
  return Frame::Stepped;
}

void DesktopSession::Present() {
  State& s = *state_;
  s.window->Swap();
  // Due times advance by 1/60 s from the previous one, not from now, so small delays even out. The
  // max limits the catching up: after a half-second stall the due time is set one frame back
  // instead of thirty, so no burst of frames follows.
  if (s.pacing && !s.paused) {
    // No vsync from the driver: hold the frame rate near 60 rather than spin.
    s.nextFrame = std::max(s.nextFrame + kPacedFrame, s.window->Now() - kPacedFrame);
    DesktopWindow::Sleep(s.nextFrame - s.window->Now());
  }
}

bool DesktopSession::SaveScreenshot(const std::string& path, std::string* error) {
  State& s = *state_;
  CaptureFramebuffer(width(), height(), s.pixels);
  return WritePng(path, width(), height(), s.pixels, error);
}

void DesktopSession::QueueEvent(const WindowEvent& event) { state_->injected.push_back(event); }

// Pacing cannot be turned on over a working vsync, which already limits the rate.
void DesktopSession::SetFramePacing(bool pace) { state_->pacing = pace && !state_->window->vsync(); }

void DesktopSession::SetFocusListener(std::function<void(bool)> listener) {
  state_->focusListener = std::move(listener);
}

bool DesktopSession::SavePlacement(const std::string& path) const {
  const std::optional<ScreenRect> place = state_->window->placement();
  // Without a known placement nothing is written and the result is false. The `platform::` is
  // needed because the plain name would find this member.
  return place && platform::SavePlacement(path, *place);
}

int DesktopSession::width() const { return state_->translator.drawableWidth(); }
int DesktopSession::height() const { return state_->translator.drawableHeight(); }
const FrameRect& DesktopSession::frame() const { return state_->translator.frame(); }

void DesktopSession::FillReport(DesktopRunReport& r) const {
  const State& s = *state_;
  r.frames = s.frames;
  // Zero when no frame was stepped; otherwise the time up to this call.
  r.seconds = s.firstFrame < 0 ? 0 : s.window->Now() - s.firstFrame;
  r.glRenderer = s.window->glRenderer();
  r.glVersion = s.window->glVersion();
  r.vsync = s.window->vsync();
  r.sound = s.mixer != nullptr;
  r.lastDrawCalls = s.scene.stats().drawCalls + s.ui.lastDrawCalls();
  r.lastShadowCasters = s.scene.stats().shadowCasters;
  r.lastSceneDrawCalls = s.scene.stats().drawCalls;
  r.lastTriangles = s.scene.stats().triangles;
}

int RunDesktop(World& world, const DesktopOptions& options, std::function<void()> perFrameHook) {
  std::string error;
  DesktopOptions sessionOptions = options;
  const bool screenshot = !options.screenshotPath.empty();
  if (screenshot) {
    // The changes go into the copy, which the end of the run reads too, so a recorded run neither
    // loads nor saves a placement.
    sessionOptions.sound = false;
    sessionOptions.placementFile.clear();
  }
  std::unique_ptr<DesktopSession> session = DesktopSession::Open(world, sessionOptions, &error);
  if (!session) {
    std::fprintf(stderr, "outpost: %s\n", error.c_str());
    return 1;
  }
  // A screenshot without a frame count waits for the game to say it has loaded.
  const bool waitForReady = screenshot && options.frames < 1 && options.captureReady;
  // A plain run takes `frames` as it is, negative meaning no limit. A screenshot takes
  // captureLimit when waiting for the game, else at least 1, so `frames` of 0 still draws a
  // picture.
  const int limit = !screenshot ? options.frames : waitForReady ? options.captureLimit : std::max(1, options.frames);
  // A recorded run goes to its end whatever the focus does (a virtual display has none).
  session->SetPauseWhenUnfocused(!screenshot && options.frames < 0);
  session->SetFramePacing(!screenshot);
  session->SetFocusListener(options.onFocusChanged);
  const float step = screenshot ? kRecordedFrame : -1.0f;
  // Returning here skips the placement and the report.
  if (options.onStart && !options.onStart()) return 1;

  int rc = 0;
  int frames = 0;
  while (true) {
    const DesktopSession::Frame f = session->RunFrame(step, perFrameHook);
    if (f == DesktopSession::Frame::Closed) break;
    // Paused passes do not count towards the limit.
    if (f == DesktopSession::Frame::Stepped) ++frames;
    if (options.keepRunning && !options.keepRunning()) {
      rc = 1;
      break;
    }
    if (options.stopRequested && options.stopRequested()) break;
    // captureReady is asked only after a stepped frame of a waiting run.
    const bool ready = waitForReady && f == DesktopSession::Frame::Stepped && options.captureReady();
    if (ready || (limit >= 0 && frames >= limit)) {
      // Being ready on the very frame that reaches the limit still counts as success.
      if (waitForReady && !ready) {
        std::fprintf(stderr, "outpost: no screenshot: the game had not finished loading after %d frames\n", frames);
        rc = 1;
      } else if (screenshot) {
        if (session->SaveScreenshot(options.screenshotPath, &error)) {
          std::printf("outpost: wrote %s (%d x %d) after %d frames\n", options.screenshotPath.c_str(), session->width(),
                      session->height(), frames);
        } else {
          std::fprintf(stderr, "outpost: %s\n", error.c_str());
          rc = 1;
        }
      }
      session->Present();
      break;
    }
    session->Present();
  }
  // Reached by all the ways out of the loop, also those with exit code 1.
  if (!sessionOptions.placementFile.empty()) session->SavePlacement(sessionOptions.placementFile);
  if (options.report) session->FillReport(*options.report);
  return rc;
}

}  // namespace engine::platform
