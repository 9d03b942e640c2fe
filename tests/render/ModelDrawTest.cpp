// Modelled meshes through the real renderer: a flame-thrower from the shipped soldier model
// drawn by look_shot on a bare stage under a private virtual display, then read back. Catches
// a model that loads but never reaches the screen, vertex colours that are lost, and a tint
// that paints the whole body (or none of it) in the material's colour.

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "tests/platform/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;

class ModelDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v Xvfb > /dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
    std::string why;
    display = testing_support::VirtualDisplay::Start(1024, 1024, &why);
    ASSERT_TRUE(display) << why;
    dir = fs::temp_directory_path() / ("outpost_model_draw_" + std::to_string(getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }
  std::vector<unsigned char> Shoot(const std::string& arguments, int& width, int& height) {
    const fs::path png = dir / "shot.png";
    const std::string command = "DISPLAY=" + display->name() + " ASAN_OPTIONS=detect_leaks=0 \"" +
                                std::string(LOOK_SHOT_EXE) + "\" --stage --frames 2 --out \"" + png.string() + "\" " +
                                arguments + " > \"" + (dir / "log.txt").string() + "\" 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream log(dir / "log.txt");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << std::string(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
    int channels = 0;
    unsigned char* p = stbi_load(png.c_str(), &width, &height, &channels, 3);
    std::vector<unsigned char> rgb;
    if (p) rgb.assign(p, p + static_cast<size_t>(width) * height * 3);
    stbi_image_free(p);
    return rgb;
  }
  std::unique_ptr<testing_support::VirtualDisplay> display;
  fs::path dir;
};

TEST_F(ModelDrawTest, ClothTakesTheKindsColourWhileBeltAndBootsKeepTheirOwn) {
  int w = 0, h = 0;
  // Face on, the chest filling the middle of the picture; grey ground and sky so nothing
  // but the model is red.
  const auto rgb = Shoot(
      "--camera 0,1.2,-2.4 --look 0,1.2,0 --ground 0.5,0.5,0.5 --sky 0.5,0.5,0.5 "
      "Enemy/enemy2@0,0,0,180",
      w, h);
  ASSERT_EQ(rgb.size(), static_cast<size_t>(w) * h * 3);
  const auto at = [&](int x, int y) { return &rgb[(static_cast<size_t>(y) * w + x) * 3]; };
  int red = 0, darkBrown = 0;
  for (int y = 0; y < h; y += 3)
    for (int x = 0; x < w; x += 3) {
      const unsigned char* p = at(x, y);
      if (p[0] > p[1] + 40 && p[0] > p[2] + 50 && p[0] > 60) ++red;          // tinted cloth
      if (p[0] < 70 && p[1] < 60 && p[2] < 50 && p[0] >= p[2]) ++darkBrown;  // belt, boots: untinted
    }
  const int samples = (w / 3) * (h / 3);
  EXPECT_GT(red, samples / 8) << "the flame-thrower's red cloth is missing";
  EXPECT_GT(darkBrown, samples / 200) << "the belt and boots took the tint or vanished";
  const unsigned char* chest = at(w / 2, h / 2);
  EXPECT_GT(chest[0], chest[2] + 40) << int(chest[0]) << "," << int(chest[1]) << "," << int(chest[2]);
}

// The skinned body through the real renderer: seen from the side, the right arm lies level
// ahead of the shoulder when the shooting pose holds it there and is gone from that place in
// the standing pose, where it hangs lower. Catches joint matrices that never reach the
// shader, rows read the wrong way round and bind matrices that lost their mirror (each puts
// the arm elsewhere or scatters the body).
TEST_F(ModelDrawTest, TheSkinnedArmGoesWhereTheAnimatorPutsItsBone) {
  const auto darkAhead = [&](const char* state) {
    int w = 0, h = 0;
    const auto rgb = Shoot(std::string("--camera -2.4,1.4,0 --look 0,1.4,0 --ground 0.5,0.5,0.5 --sky 0.5,0.5,0.5 "
                                       "Enemy/enemy2@0,0,0,180:") +
                               state,
                           w, h);
    EXPECT_EQ(rgb.size(), static_cast<size_t>(w) * h * 3);
    int dark = 0, samples = 0;
    // Ahead of the chest (the soldier faces the picture's right) at shoulder height.
    for (int y = h * 26 / 100; y < h * 34 / 100; ++y)
      for (int x = w * 72 / 100; x < w * 95 / 100; ++x, ++samples) {
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
        if (std::max({p[0], p[1], p[2]}) < 90) ++dark;
      }
    return samples ? static_cast<float>(dark) / static_cast<float>(samples) : 0.0f;
  };
  const float raised = darkAhead("shoot_stand"), lowered = darkAhead("stand");
  EXPECT_GT(raised, 0.2f) << "the level arm is not ahead of the shoulder";
  EXPECT_LT(lowered, 0.05f) << "something stands ahead of the shoulder in the standing pose";
}

}  // namespace
