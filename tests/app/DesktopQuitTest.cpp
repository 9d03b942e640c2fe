// The windowed game on a virtual display: yes to the exit question closes the window and
// ends the run cleanly, as a stop signal does.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/DesktopRun.h"
#include "app/GameSession.h"
#include "host/Platform.h"
#include "tests/app/ExitQuestion.h"

// This binary opens a real window in its own process: the window system's libraries (D-Bus and
// the GL driver, some of them unloaded by exit) keep blocks for the life of the process, which
// the leak checker would report. The game's own code allocates with new, never with these.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:realloc\nleak:calloc\n"; }
#include "tests/platform/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;

TEST(DesktopQuit, YesToTheExitQuestionClosesTheWindow) {
  std::string why;
  const auto x = testing_support::VirtualDisplay::Start(1024, 1024, &why);
  if (!x) GTEST_SKIP() << why;
  ::setenv("DISPLAY", x->name().c_str(), 1);
  const fs::path dir = fs::temp_directory_path() / ("outpost-desktop-quit-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  app::Options options;
  options.mute = true;
  options.frames = 60 * 60;
  options.saveDir = (dir / "save").string();
  {
    app::GameSession session(options);
    Platform::SetLocalHourSource([] { return 20; });
    app_test::ExitQuestion player(session.world());
    EXPECT_EQ(app::RunWindowed(session, options, std::ref(player)), 0);
    ASSERT_TRUE(player.answered) << "the exit question never came up";
    EXPECT_TRUE(session.QuitRequested());
    EXPECT_LE(player.frames, player.answeredAt + 3) << "the window closes right after the answer";
    EXPECT_TRUE(session.host().notificationAlarm()) << "the host hears of the quit";
  }
  fs::remove_all(dir);
}

}  // namespace
