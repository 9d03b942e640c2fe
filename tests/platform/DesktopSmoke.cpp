// A small program that opens the desktop front-end on the demo scene and writes a screenshot:
//   desktop_smoke --screenshot out.png [--frames N] [--ui-only | --world-only] [--primitives N]
// or checks how the open window handles focus, keys and closing:
//   desktop_smoke --check-session
// The screenshot tests run it under a virtual display.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/platform/desktop/DemoScene.h"
#include "engine/platform/desktop/DesktopRunner.h"

namespace {

using engine::platform::DesktopSession;
using engine::platform::WindowEvent;

int failures = 0;
void Expect(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "desktop_smoke: FAILED: %s\n", what);
    ++failures;
  }
}

WindowEvent Event(WindowEvent::Type type, engine::KeyCode key = engine::KeyCode::None) {
  WindowEvent e;
  e.type = type;
  e.key = key;
  return e;
}

// Losing the focus holds the game and lets go of held keys; coming back resumes with a short
// frame, not one as long as the time away; keys reach the input; closing ends the session.
int CheckSession() {
  engine::World world;
  engine::platform::BuildDemoScene(world, {});
  engine::platform::DesktopOptions options;
  options.sound = false;
  std::string error;
  auto session = DesktopSession::Open(world, options, &error);
  if (!session) {
    std::fprintf(stderr, "desktop_smoke: %s\n", error.c_str());
    return 1;
  }
  session->SetFramePacing(false);
  std::string focusHeard;  // what the program was told, in order ("-" lost, "+" gained)
  session->SetFocusListener([&](bool focused) { focusHeard += focused ? "+" : "-"; });
  auto& input = world.Service<engine::InputService>();
  for (int i = 0; i < 3; ++i) Expect(session->RunFrame(-1, {}) == DesktopSession::Frame::Stepped, "a frame steps");
  session->QueueEvent(Event(WindowEvent::Type::KeyDown, engine::KeyCode::W));
  session->RunFrame(-1, {});
  Expect(input.GetKey(engine::KeyCode::W), "a key held");

  const long long before = world.time().frameCount;
  session->QueueEvent(Event(WindowEvent::Type::FocusLost));
  for (int i = 0; i < 4; ++i)  // each paused frame waits a while for events
    Expect(session->RunFrame(-1, {}) == DesktopSession::Frame::Paused, "no focus: paused");
  Expect(world.time().frameCount == before, "paused: the world is not stepped");
  Expect(focusHeard == "-", "the program is told once that the focus went");

  session->QueueEvent(Event(WindowEvent::Type::FocusGained));
  Expect(session->RunFrame(-1, {}) == DesktopSession::Frame::Stepped, "focus back: steps again");
  Expect(world.time().unscaledDeltaTime < 0.05f, "the first frame back does not include the time away");
  Expect(!input.GetKey(engine::KeyCode::W), "the held key was let go while away");
  Expect(focusHeard == "-+", "the program is told that the focus came back");

  session->QueueEvent(Event(WindowEvent::Type::KeyDown, engine::KeyCode::Escape));
  session->RunFrame(-1, {});
  Expect(input.GetKeyDown(engine::KeyCode::Escape), "Escape reaches the game as the back key");
  session->QueueEvent(Event(WindowEvent::Type::Quit));
  Expect(session->RunFrame(-1, {}) == DesktopSession::Frame::Closed, "closing the window ends the session");
  std::printf("desktop_smoke: session checks %s\n", failures ? "failed" : "passed");
  return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  engine::platform::DesktopOptions options;
  options.frames = 30;
  options.sound = false;
  engine::platform::DemoSceneOptions demo;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--screenshot" && hasValue) {
      options.screenshotPath = argv[++i];
    } else if (a == "--frames" && hasValue) {
      options.frames = std::atoi(argv[++i]);
    } else if (a == "--primitives" && hasValue) {
      demo.primitives = std::atoi(argv[++i]);
    } else if (a == "--ui-only") {
      demo.world3d = false;
    } else if (a == "--world-only") {
      demo.ui = false;
    } else if (a == "--no-shadows") {
      demo.shadows = false;
    } else if (a == "--check-session") {
      return CheckSession();
    } else {
      std::fprintf(stderr, "desktop_smoke: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  engine::World world;
  engine::platform::BuildDemoScene(world, demo);
  return engine::platform::RunDesktop(world, options);
}
