// The desktop front-end for real: the demo scene drawn in an SDL window with OpenGL 3.3 under
// a virtual X display (Xvfb, Mesa's software renderer), written out as a PNG and read back.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <stb_image.h>

#include "tests/platform/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && access((fs::path(dir) / program).c_str(), X_OK) == 0) return true;
  return false;
}

struct Image {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  const unsigned char* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

class ScreenshotTest : public ::testing::Test {
 protected:
  fs::path dir;
  std::unique_ptr<testing_support::VirtualDisplay> display;

  void SetUp() override {
    if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb, see scripts/deps.sh)";
    std::string why;
    display = testing_support::VirtualDisplay::Start(1024, 1024, &why);
    ASSERT_TRUE(display) << why;
    dir = fs::temp_directory_path() / ("outpost_screenshot_" + std::to_string(getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }

  // Runs the smoke program on the test's own virtual display; returns its exit code.
  int Run(const std::string& arguments) {
    // Mesa's software renderer and D-Bus keep allocations until exit that a sanitizer build
    // reports as leaks; they are not ours, so the child runs without leak checking (every
    // other suite still checks the renderer code's own allocations through its unit tests).
    std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    asan += asan.empty() ? "detect_leaks=0" : ":detect_leaks=0";
    const std::string command = "DISPLAY=" + display->name() + " ASAN_OPTIONS='" + asan + "' \"" +
                                std::string(DESKTOP_SMOKE_EXE) + "\" " + arguments + " > \"" +
                                (dir / "log.txt").string() + "\" 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Log() const {
    std::ifstream in(dir / "log.txt");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static Image Load(const fs::path& file) {
    Image image;
    int channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &image.width, &image.height, &channels, 3);
    if (pixels) {
      image.rgb.assign(pixels, pixels + static_cast<size_t>(image.width) * image.height * 3);
      stbi_image_free(pixels);
    }
    return image;
  }
};

TEST_F(ScreenshotTest, TheDemoSceneComesOutAtWindowSizeWithSkyUiAndText) {
  const fs::path shot = dir / "demo.png";
  ASSERT_EQ(Run("--screenshot \"" + shot.string() + "\" --frames 10"), 0) << Log();
  const Image image = Load(shot);
  ASSERT_EQ(image.width, 540) << Log();
  ASSERT_EQ(image.height, 960);

  int distinct = 0;
  const unsigned char* first = image.At(0, 0);
  for (int y = 0; y < image.height; y += 7)
    for (int x = 0; x < image.width; x += 7)
      if (std::memcmp(image.At(x, y), first, 3) != 0) ++distinct;
  EXPECT_GT(distinct, 1000) << "the picture is (nearly) one colour";

  // The sky between the header and the horizon is blue-ish, brighter than the ground.
  const unsigned char* sky = image.At(270, 180);
  EXPECT_GT(sky[2], sky[0]) << "sky " << int(sky[0]) << "," << int(sky[1]) << "," << int(sky[2]);
  // The header panel is dark and its title is white text on it.
  int white = 0, dark = 0;
  for (int y = 20; y < 100; ++y)
    for (int x = 40; x < 280; ++x) {
      const unsigned char* p = image.At(x, y);
      if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++white;
      if (p[0] < 80 && p[1] < 80 && p[2] < 90) ++dark;
    }
  EXPECT_GT(white, 400) << "no title text";
  EXPECT_GT(dark, 4000) << "no header panel";
}

TEST_F(ScreenshotTest, WithoutACameraTheUiDrawsOverBlackAndMasksClip) {
  const fs::path shot = dir / "ui.png";
  ASSERT_EQ(Run("--ui-only --screenshot \"" + shot.string() + "\" --frames 2"), 0) << Log();
  const Image image = Load(shot);
  ASSERT_EQ(image.width, 540);
  const unsigned char* empty = image.At(270, 700);
  EXPECT_LT(empty[0] + empty[1] + empty[2], 10);
  const unsigned char* button = image.At(270, 815);  // the button near the bottom
  EXPECT_GT(button[0] + button[1] + button[2], 200);
  // The list's mask cuts its third row: drawn above the mask's lower edge, not below it.
  const unsigned char* inside = image.At(90, 447);
  const unsigned char* outside = image.At(90, 462);
  EXPECT_GT(inside[1], 120) << "the third row's top should show";
  EXPECT_LT(outside[0] + outside[1] + outside[2], 10) << "the mask should hide the rest of the row";
}

TEST_F(ScreenshotTest, TheOpenWindowPausesWithoutFocusAndHandsOnKeys) { EXPECT_EQ(Run("--check-session"), 0) << Log(); }

TEST_F(ScreenshotTest, AnUnwritableFileFailsTheRunAndSaysWhy) {
  EXPECT_EQ(Run("--screenshot /nonexistent-dir/shot.png --frames 1"), 1);
  EXPECT_NE(Log().find("/nonexistent-dir/shot.png"), std::string::npos) << Log();
}

}  // namespace
