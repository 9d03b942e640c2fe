// The game's portrait frame inside any window or screen, the opening window size, the
// remembered window place, and the pointer mapping that has to agree with the frame: a click
// on the frame's corner is the game's (0, 0) and a click on a bar lies outside the game.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/World.h"
#include "engine/input/DeviceInfo.h"
#include "engine/input/InputService.h"
#include "engine/platform/desktop/GameFrame.h"
#include "engine/platform/desktop/InputTranslator.h"
#include "engine/platform/desktop/WindowPlacement.h"

namespace {

using engine::Vector2;
using engine::platform::FitGameFrame;
using engine::platform::FrameFit;
using engine::platform::FrameRect;
using engine::platform::ScreenRect;
using engine::platform::WindowSize;

// Checks the arithmetic behind a 9:16 portrait frame, from fitting it into a drawable to turning
// window positions into game positions. The table tests call the sizing functions directly. The
// full-screen fixture gives a window size to the translator, which sets the device's screen size
// and maps points relative to the frame. The last tests take a window rectangle through text and
// through a file, and judge whether it still fits the connected displays.
struct FrameCase {
  const char* what;
  int width, height;
  FrameFit fit;
  FrameRect expected;
};

TEST(GameFrame, KeepsTheCentredPortraitFrameOrFillsOnRequest) {
  const FrameCase cases[] = {
      {"the phone's own shape is its own frame", 540, 960, FrameFit::Portrait, {0, 0, 540, 960}},
      {"full HD screen: bars left and right", 1920, 1080, FrameFit::Portrait, {656, 0, 608, 1080}},
      {"720p screen", 1280, 720, FrameFit::Portrait, {437, 0, 405, 720}},
      {"square window", 1000, 1000, FrameFit::Portrait, {218, 0, 563, 1000}},
      {"taller than the phone: bars above and below", 540, 1200, FrameFit::Portrait, {0, 120, 540, 960}},
      {"HiDPI drawable of a 540 x 960 window", 1080, 1920, FrameFit::Portrait, {0, 0, 1080, 1920}},
      {"a sliver never gives an empty frame", 1, 1, FrameFit::Portrait, {0, 0, 1, 1}},
      {"nothing yet (minimised)", 0, 0, FrameFit::Portrait, {0, 0, 1, 1}},
      {"fill takes the whole screen", 1920, 1080, FrameFit::Fill, {0, 0, 1920, 1080}},
  };
  // At 1920 x 1080 the width is 1080 * 9 / 16 = 607.5, rounded to 608, and the left bar is (1920 -
  // 608) / 2 = 656. An odd remainder loses its half: 1280 - 405 = 875 gives 437. Neither side
  // drops below 1, even for an empty drawable.
  for (const FrameCase& c : cases) EXPECT_EQ(FitGameFrame(c.width, c.height, c.fit), c.expected) << c.what;
}

TEST(GameFrame, OpensAtTheLargestPortraitWindowTheDisplayHolds) {
  struct Case {
    const char* what;
    int usableWidth, usableHeight;
    WindowSize expected;
  } cases[] = {
      {"1080p less a panel", 1920, 1040, {558, 992}},
      {"768-pixel laptop less a panel", 1366, 740, {389, 691}},
      {"4K", 3840, 2120, {1165, 2071}},
      {"a narrow portrait monitor: the width limits", 600, 1900, {599, 1064}},
      {"a tiny display still gets a playable window", 320, 400, engine::platform::kSmallestWindow},
  };
  for (const Case& c : cases) {
    // The expected sizes are cut to whole numbers, not rounded: a width of 389 goes with 389 * 16
    // / 9 = 691.6, given as 691. The title bar's height is taken off the usable height first.
    const WindowSize size = engine::platform::PortraitWindowSize(c.usableWidth, c.usableHeight);
    EXPECT_EQ(size, c.expected) << c.what;
    // Shorter displays are left out of these limits, because the smallest window is returned there
    // even when it is larger than the space.
    if (c.usableHeight > engine::platform::kSmallestWindow.height + engine::platform::kTitleBarAllowance) {
      EXPECT_LE(size.height + engine::platform::kTitleBarAllowance, c.usableHeight) << c.what;
      EXPECT_LE(size.width, c.usableWidth) << c.what;
    }
  }
}

// A 1920 x 1080 full screen (drawable = points) with the portrait frame at x 656..1264.
class FullScreenMapping : public ::testing::Test {
 protected:
  // Declaration order matters: the two references come from the world and the translator is built
  // from them, so the world must be made first and destroyed last.
  engine::World world;
  engine::InputService& input = world.Service<engine::InputService>();
  engine::DeviceInfo& device = world.Service<engine::DeviceInfo>();
  engine::platform::InputTranslator translator{input, device};

  void SetUp() override { translator.SetWindowSize({1920, 1080}, 1920, 1080); }
};

TEST_F(FullScreenMapping, TheGameSeesItsFrameAsTheScreen) {
  // The game is told the size of the frame, not of the window, so its layout never has to know
  // about the bars.
  EXPECT_EQ(device.screenWidth(), 608);
  EXPECT_EQ(device.screenHeight(), 1080);
  struct Case {
    const char* what;
    Vector2 window;  // window points, origin top-left
    Vector2 game;    // the game's screen pixels, origin bottom-left
  } cases[] = {
      {"frame's bottom-left corner", {656, 1080}, {0, 0}},
      {"frame's top-right corner", {1264, 0}, {608, 1080}},
      {"the middle of the screen is the middle of the game", {960, 540}, {304, 540}},
      {"a click on the left bar is left of the game", {100, 540}, {-556, 540}},
  };
  // The frame's offset is subtracted from x and y is turned over: (960, 540) becomes 960 - 656 =
  // 304 and 1080 - 540 = 540. Nothing is clamped, so x = 100 on the left bar gives -556.
  for (const Case& c : cases) EXPECT_EQ(translator.WindowToScreen(c.window), c.game) << c.what;
  // Fingers report 0..1 across the whole screen.
  EXPECT_EQ(translator.NormalizedToScreen({0.5f, 0.5f}), (Vector2{304, 540}));
}

TEST_F(FullScreenMapping, FillMapsTheWholeScreenAndAResizeKeepsTheChoice) {
  // The new choice takes effect at once, without waiting for a resize event.
  translator.SetFrameFit(FrameFit::Fill);
  EXPECT_EQ(device.screenWidth(), 1920);
  EXPECT_EQ(translator.WindowToScreen({960, 540}), (Vector2{960, 540}));
  engine::platform::WindowEvent resize;
  resize.type = engine::platform::WindowEvent::Type::Resized;
  resize.width = 1280;
  resize.height = 720;
  resize.windowSize = {1280, 720};
  translator.Apply(resize);
  // Had the resize gone back to the portrait frame, this would be 405 wide at x = 437, as in the
  // 720p case of the table above.
  EXPECT_EQ(translator.frame(), (FrameRect{0, 0, 1280, 720}));
}

TEST(WindowPlacement, ReadsOnlyWellFormedLinesAndUsesThemOnlyWhereTheyFit) {
  EXPECT_EQ(engine::platform::ParsePlacement("10 20 558 992\n"), (ScreenRect{10, 20, 558, 992}));
  // A negative position must survive the round trip, since a display may lie left of or above the
  // main one. A width of zero or less is refused in the list below.
  EXPECT_EQ(engine::platform::ParsePlacement(engine::platform::FormatPlacement({-5, 7, 600, 1000})),
            (ScreenRect{-5, 7, 600, 1000}));
  for (const char* bad : {"", "10 20 558", "10 20 558 992 4", "a b c d", "10 20 0 992", "10 20 -558 992"})
    EXPECT_FALSE(engine::platform::ParsePlacement(bad).has_value()) << bad;

  const std::vector<ScreenRect> displays = {{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}};
  struct Case {
    const char* what;
    ScreenRect place;
    bool fits;
  } cases[] = {
      {"on the first display", {100, 30, 558, 992}, true},       {"on the second display", {2000, 10, 540, 960}, true},
      {"hanging off the bottom", {100, 200, 558, 992}, false},   {"across both displays", {1700, 10, 540, 960}, false},
      {"on a display that is gone", {4000, 0, 540, 960}, false}, {"too small to play", {0, 0, 100, 100}, false},
  };
  // A place must lie wholly inside one display. From y = 200 a height of 992 ends at 1192, past
  // 1040. The place from x = 1700 to 2240 is refused although the two displays together cover its
  // width.
  for (const Case& c : cases) EXPECT_EQ(engine::platform::PlacementFits(c.place, displays), c.fits) << c.what;
}

TEST(WindowPlacement, SavedPlaceIsReadBackAndAMissingFileGivesNothing) {
  // The process id in the name keeps test processes that run at the same time out of each other's
  // directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("outpost_placement_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "window-place.txt").string();
  EXPECT_FALSE(engine::platform::LoadPlacement(file).has_value());
  ASSERT_TRUE(engine::platform::SavePlacement(file, {12, 34, 558, 992}));
  EXPECT_EQ(engine::platform::LoadPlacement(file), (ScreenRect{12, 34, 558, 992}));
  // A finished save must leave no file with this suffix beside the real one.
  EXPECT_FALSE(std::filesystem::exists(file + ".new"));
  std::filesystem::remove_all(dir);
}

}  // namespace
