// The windowed game on a private virtual display: full screen, the window's size and place,
// sound, signals and broken content.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <stb_image.h>

#include "tests/app/BinaryFixture.h"

namespace {

using app_test::Binary;
using app_test::ResourcesWithoutTheFirstSegment;
using app_test::RunResult;
using app_test::StopWithSignal;
namespace fs = std::filesystem;

TEST_F(Binary, AMissingTemplateStopsTheWindowedGameToo) {
  if (!StartDisplay(1024, 1024)) GTEST_SKIP() << "Xvfb is not installed";
  // Without the stop the window would stay open for the 100000 frames asked for.
  const RunResult run = Start("--level 1 --frames 100000", ResourcesWithoutTheFirstSegment(dir).string(), true);
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("the level could not be set up"), std::string::npos) << run.output;
}

// The first frame after loading, full screen on a 1920 x 1080 display: the portrait game in
// the middle, black bars either side.
TEST_F(Binary, FullScreenShowsTheCentredPortraitGame) {
  if (!StartDisplay(1920, 1080)) GTEST_SKIP() << "Xvfb is not installed";
  const fs::path shot = dir / "full.png";
  const RunResult run = Start("--fullscreen --screenshot '" + shot.string() + "'", "", true);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("ALSA lib"), std::string::npos) << "the sound library's own lines: " << run.output;
  int width = 0, height = 0, channels = 0;
  unsigned char* rgb = stbi_load(shot.c_str(), &width, &height, &channels, 3);
  ASSERT_NE(rgb, nullptr);
  ASSERT_EQ(width, 1920);
  ASSERT_EQ(height, 1080);
  const auto at = [&](int x, int y) { return rgb + (static_cast<size_t>(y) * width + x) * 3; };
  const auto brightness = [&](int x, int y) { return at(x, y)[0] + at(x, y)[1] + at(x, y)[2]; };
  // 9:16 of 1080 rows is 608 columns, from 656 to 1263.
  long barLight = 0, gameLight = 0;
  int gamePixels = 0;
  for (int y = 0; y < height; y += 9) {
    for (const int x : {0, 300, 655, 1264, 1600, 1919}) barLight += brightness(x, y);
    for (int x = 656; x < 1264; x += 9, ++gamePixels) gameLight += brightness(x, y);
  }
  EXPECT_EQ(barLight, 0) << "the bars are black";
  // Loaded, not the dark loading screen: the start menu over the level is lit.
  EXPECT_GT(gameLight / gamePixels, 250);
  EXPECT_GT(at(960, 40)[2], 150);
  EXPECT_GT(brightness(960, 40), 200) << "lit, not the dark loading screen";
  EXPECT_GT(brightness(656, 40), 200) << "the frame starts at its left edge";
  EXPECT_GT(brightness(1263, 40), 200) << "the frame reaches its right edge";
  stbi_image_free(rgb);
}
// A windowed run with sound on a machine that may have no sound card: the sound libraries'
// own complaints stay off the terminal, the game says at most one line about it, and --mute
// does not even look for a device.
TEST_F(Binary, TheSoundLibrariesStayQuietAndMuteOpensNoDevice) {
  if (!StartDisplay(1024, 1024)) GTEST_SKIP() << "Xvfb is not installed";
  const RunResult run = Start("--frames 5", "", true);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  for (const char* noise : {"ALSA lib", "jack", "Jack", "pulse"})
    EXPECT_EQ(run.output.find(noise), std::string::npos) << noise << " in:\n" << run.output;
  const size_t sound = run.output.find("playing without sound");
  if (sound != std::string::npos) {
    EXPECT_EQ(run.output.find("playing without sound", sound + 1), std::string::npos) << run.output;
  }
  const RunResult muted = Start("--mute --frames 5", "", true);
  EXPECT_EQ(muted.exitCode, 0) << muted.output;
  EXPECT_EQ(muted.output.find("sound"), std::string::npos) << muted.output;
}

TEST_F(Binary, TermAndInterruptCloseTheWindowCleanly) {
  if (!StartDisplay(1024, 1024)) GTEST_SKIP() << "Xvfb is not installed";
  for (const int signal : {SIGTERM, SIGINT}) {
    const RunResult run = StopWithSignal(dir / "save", signal, display->name());
    EXPECT_EQ(run.exitCode, 0) << "signal " << signal << "\n" << run.output;
    EXPECT_NE(run.output.find("playing in a window"), std::string::npos) << run.output;
  }
}

// The window opens at the largest portrait size the display holds, and the next run opens it
// where the last one left it (while that still fits on the display).
TEST_F(Binary, TheWindowOpensLargeAndWhereItWasLeft) {
  if (!StartDisplay(1024, 1024)) GTEST_SKIP() << "Xvfb is not installed";
  const fs::path place = dir / "save" / "window-place.txt";
  const auto read = [&] {
    std::ifstream in(place);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  ASSERT_EQ(Start("--mute --frames 3 --verbose", "", true).exitCode, 0);
  // 1024 rows less room for a title bar: 976, and 9:16 of that.
  const RunResult first = Start("--mute --frames 3 --verbose", "", true);
  EXPECT_NE(first.output.find("the game's frame 549 x 976"), std::string::npos) << first.output;
  EXPECT_NE(read().find(" 549 976\n"), std::string::npos) << read();

  std::ofstream(place) << "20 30 450 800\n";
  const RunResult moved = Start("--mute --frames 3 --verbose", "", true);
  EXPECT_NE(moved.output.find("the game's frame 450 x 800"), std::string::npos) << moved.output;
  EXPECT_EQ(read(), "20 30 450 800\n");

  std::ofstream(place) << "900 30 450 800\n";  // hangs off the display: not used
  const RunResult off = Start("--mute --frames 3 --verbose", "", true);
  EXPECT_NE(off.output.find("the game's frame 549 x 976"), std::string::npos) << off.output;
}

}  // namespace
