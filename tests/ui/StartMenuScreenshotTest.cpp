// The game itself in a window on a virtual X display: the first thing it shows is the start
// menu, drawn at the window's size, with the play button where the pointer test taps it.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <stb_image.h>

#include "tests/platform/VirtualDisplay.h"
#include "tests/ui/StartMenuLayout.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  const unsigned char* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

Picture Load(const fs::path& file) {
  Picture p;
  int channels = 0;
  if (unsigned char* pixels = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3)) {
    p.rgb.assign(pixels, pixels + static_cast<size_t>(p.width) * p.height * 3);
    stbi_image_free(pixels);
  }
  return p;
}

TEST(StartMenuScreenshotTest, TheGameOpensOnTheStartMenuWithThePlayButtonWhereItIsTapped) {
  const fs::path dir = fs::temp_directory_path() / ("outpost_start_menu_" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::string why;
  const auto x = testing_support::VirtualDisplay::Start(1080, 1920, &why);
  ASSERT_TRUE(x) << why << " (Debian package xvfb, see scripts/deps.sh)";
  const fs::path shot = dir / "start.png", log = dir / "log.txt";
  std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
  asan += asan.empty() ? "detect_leaks=0" : ":detect_leaks=0";  // Mesa's own allocations
  const std::string command = "DISPLAY=" + x->name() + " ASAN_OPTIONS='" + asan + "' \"" + OUTPOST_EXE +
                              "\" --dev --save-dir \"" + (dir / "save").string() + "\" --screenshot \"" +
                              shot.string() + "\" --frames 90 > \"" + log.string() + "\" 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(log);
  const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;

  const Picture p = Load(shot);
  ASSERT_EQ(p.width, shell_test::kWindowWidth) << output;
  ASSERT_EQ(p.height, shell_test::kWindowHeight);
  int distinct = 0;
  for (int y = 0; y < p.height; y += 9)
    for (int x0 = 0; x0 < p.width; x0 += 9)
      if (std::memcmp(p.At(x0, y), p.At(0, 0), 3) != 0) ++distinct;
  EXPECT_GT(distinct, 3000) << "the picture is (nearly) one colour";

  // The play button is the big yellow plate around the tap point (the PNG's rows run from the top).
  const int cx = static_cast<int>(shell_test::kPlayTap.x);
  const int cy = p.height - static_cast<int>(shell_test::kPlayTap.y);
  int yellow = 0, samples = 0;
  for (int dy = -40; dy <= 40; dy += 4)
    for (int dx = -150; dx <= 150; dx += 6) {
      const unsigned char* px = p.At(cx + dx, cy + dy);
      ++samples;
      if (px[0] > 200 && px[1] > 140 && px[2] < 90) ++yellow;
    }
  EXPECT_GT(yellow, samples / 2) << "no yellow play button around the tap point";
  // Its caption is light text in the middle.
  int light = 0;
  for (int dy = -25; dy <= 25; ++dy)
    for (int dx = -60; dx <= 60; ++dx) {
      const unsigned char* px = p.At(cx + dx, cy + dy);
      if (px[0] > 230 && px[1] > 230 && px[2] > 210) ++light;
    }
  EXPECT_GT(light, 300) << "no caption on the play button";
  fs::remove_all(dir);
}

}  // namespace
