/*
 * Starts SDL video, opens a window with an OpenGL 3.3 core context and turns SDL's queue into
 * WindowEvents. Open is the way in: it fills the object step by step and hands it out only once
 * the context is current and its version checked, so the other methods use window_ without testing
 * it. The drawable size is cached and renewed by Open and PollEvents, so its getters change only
 * when events are polled. Mouse positions come out in window points, finger positions as fractions
 * of the window.
 */
#include "engine/platform/desktop/DesktopWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace engine::platform {

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const WindowConfig& config, std::string* error) {
  // The message is built before w is destroyed on return, so SDL_GetError still gives the reason
  // of the call that failed.
  const auto fail = [&](const std::string& why) -> std::unique_ptr<DesktopWindow> {
    if (error) *error = why + ": " + SDL_GetError();
    return nullptr;
  };
  // The object exists before any SDL call so that every early return below runs the destructor,
  // which undoes just the steps that succeeded.
  std::unique_ptr<DesktopWindow> w(new DesktopWindow());
  // Touches arrive as touches and clicks as clicks: no mouse events made from fingers (they
  // are filtered below as well) and no touch events made from the mouse.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // SIGINT and SIGTERM are the program's to handle (it ends the run cleanly either way).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The window's class is what desktop entries match (StartupWMClass); by default it would
  // be the binary's name.
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", config.title.c_str(), 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", config.title.c_str(), 0);
  // If the program started video earlier, it is left running when the window goes; ownsVideo_
  // records who has to quit it.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("cannot start SDL video");
    w->ownsVideo_ = true;
  }
  // SDL reads these attributes while it creates the window and the context, so they have to be set
  // first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, width = config.width, height = config.height;
  std::vector<ScreenRect> displays;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(i, &usable) == 0) displays.push_back({usable.x, usable.y, usable.w, usable.h});
  }
  // Full screen wins over a remembered place, which wins over fitDisplay; when none applies, the
  // configured size is centred.
  SDL_Rect screen;
  if (config.fullscreen && SDL_GetDisplayBounds(0, &screen) == 0) {
    // Made at the screen's size from the start: without a window manager (a virtual display,
    // a bare X session) nobody would grow it, and the picture would stay in a corner.
    x = screen.x;
    y = screen.y;
    width = screen.w;
    height = screen.h;
  } else if (config.remembered && PlacementFits(*config.remembered, displays)) {
    x = config.remembered->x;
    y = config.remembered->y;
    width = config.remembered->width;
    height = config.remembered->height;
  } else if (config.fitDisplay && !displays.empty()) {
    const WindowSize size = PortraitWindowSize(displays[0].width, displays[0].height);
    width = size.width;
    height = size.height;
    x = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(0));
    // The centring value names a display, not a coordinate, so the same one serves both axes.
    y = x;
  }
  w->window_ = SDL_CreateWindow(config.title.c_str(), x, y, width, height, flags);
  if (!w->window_) return fail("cannot open a window");
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) return fail("cannot get an OpenGL 3.3 core context");
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // vsync() reports true only if it was asked for and the driver accepted it, so a caller can tell
  // when it has to pace frames itself.
  w->vsync_ = config.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!config.vsync) SDL_GL_SetSwapInterval(0);

  const auto text = [](GLenum name) {
    // glGetString may return null, and a std::string must not be built from that.
    const GLubyte* s = glGetString(name);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
  };
  w->glRenderer_ = text(GL_RENDERER);
  w->glVersion_ = text(GL_VERSION);
  glGetIntegerv(GL_MAJOR_VERSION, &w->glMajor_);
  glGetIntegerv(GL_MINOR_VERSION, &w->glMinor_);
  // Both numbers are joined into one to compare them: 3.2 gives 32 and is refused, 4.5 gives 45.
  // The message leaves SDL_GetError out because no SDL call failed here.
  if (w->glMajor_ * 10 + w->glMinor_ < 33) {
    if (error) *error = "OpenGL 3.3 is needed, the driver offers " + w->glVersion_;
    return nullptr;
  }
  float ddpi = 0;
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(w->window_), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
    w->dpi_ = ddpi;
  w->RefreshSize();
  return w;
}

DesktopWindow::~DesktopWindow() {
  // The context goes before its window, and both before the subsystem they live in. After a failed
  // Open either may still be null.
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void DesktopWindow::RefreshSize() { SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_); }

// SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so the test holds for both
// kinds of full screen.
bool DesktopWindow::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

std::optional<ScreenRect> DesktopWindow::placement() const {
  if (fullscreen()) return std::nullopt;
  ScreenRect r;
  SDL_GetWindowPosition(window_, &r.x, &r.y);
  SDL_GetWindowSize(window_, &r.width, &r.height);
  return r;
}

Vector2 DesktopWindow::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

double DesktopWindow::Now() const {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void DesktopWindow::Sleep(double seconds) {
  // Fractions of a millisecond are cut off: 0.0169 s sleeps 16 ms. A negative time must not reach
  // the unsigned cast.
  if (seconds > 0) SDL_Delay(static_cast<Uint32>(seconds * 1000));
}

// Given a null event, SDL leaves the arrived event in the queue, so the next PollEvents still gets
// it.
void DesktopWindow::WaitForEvent(int timeoutMs) { SDL_WaitEventTimeout(nullptr, timeoutMs); }

void DesktopWindow::Swap() { SDL_GL_SwapWindow(window_); }

void DesktopWindow::PollEvents(std::vector<WindowEvent>& out) {
  SDL_Event e;
  // Inside the switch, continue drops the event and goes to the next one, while break leads to the
  // push_back below.
  while (SDL_PollEvent(&e)) {
    WindowEvent w;
    switch (e.type) {
      case SDL_QUIT:
        w.type = WindowEvent::Type::Quit;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          w.type = WindowEvent::Type::FocusLost;
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          w.type = WindowEvent::Type::FocusGained;
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          // Refreshing here also keeps the comparison after the loop from reporting the same
          // change a second time.
          RefreshSize();
          w.type = WindowEvent::Type::Resized;
          w.width = drawableWidth_;
          w.height = drawableHeight_;
          w.windowSize = windowSize();
        } else {
          continue;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) continue;  // a finger, reported as a touch already
        w.type = e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Type::MouseDown : WindowEvent::Type::MouseUp;
        w.button = e.button.button == SDL_BUTTON_LEFT     ? 0
                   : e.button.button == SDL_BUTTON_RIGHT  ? 1
                   : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                          : -1;
        w.position = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) continue;
        w.type = WindowEvent::Type::MouseMove;
        w.position = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION:
        w.type = e.type == SDL_FINGERDOWN ? WindowEvent::Type::FingerDown
                 : e.type == SDL_FINGERUP ? WindowEvent::Type::FingerUp
                                          : WindowEvent::Type::FingerMove;
        w.finger = static_cast<long long>(e.tfinger.fingerId);
        w.position = {e.tfinger.x, e.tfinger.y};
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        w.type = e.type == SDL_KEYDOWN ? WindowEvent::Type::KeyDown : WindowEvent::Type::KeyUp;
        w.key = KeyFromSdlKeycode(e.key.keysym.sym);
        w.repeat = e.key.repeat != 0;
        break;
      default:
        continue;
    }
    out.push_back(w);
  }
  const int oldWidth = drawableWidth_, oldHeight = drawableHeight_;
  RefreshSize();
  if (drawableWidth_ != oldWidth || drawableHeight_ != oldHeight) {
    WindowEvent w;
    w.type = WindowEvent::Type::Resized;
    w.width = drawableWidth_;
    w.height = drawableHeight_;
    w.windowSize = windowSize();
    out.push_back(w);
  }
}

}  // namespace engine::platform
