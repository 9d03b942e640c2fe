// Baked meshes: one is read only for exactly the pieces it was baked from, gives the same
// paths as a build, and a damaged or foreign file is refused in favour of a build.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavBake.h"
#include "engine/nav/Navigation.h"

namespace {

namespace fs = std::filesystem;
using engine::NavBake;
using engine::Navigation;
using engine::NavSource;
using engine::Vector3;

const engine::Quaternion kIdentity(1, 0, 0, 0);

// A floor with a wall across its middle, and a resource root of its own for the bakes.
class NavBakeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(root);
    fs::create_directories(root / "nav");
  }
  void TearDown() override {
    Navigation::SetBakeDirectory({});
    fs::remove_all(root);
  }
  static std::vector<NavSource> Level(float wallLength) {
    return {NavSource::Box({0, -0.5f, 0}, kIdentity, {20, 1, 20}),
            NavSource::Box({0, 1, 0}, kIdentity, {1, 2, wallLength}, NavSource::Area::Obstacle)};
  }
  // The path length round the wall in a fresh world on this root.
  float PathLength(const std::vector<NavSource>& level, bool* baked) {
    engine::World world(engine::WorldConfig{1, root.string()});
    Navigation& nav = world.Service<Navigation>();
    EXPECT_TRUE(nav.Build(level));
    *baked = nav.lastBuildWasBaked();
    std::vector<Vector3> corners;
    EXPECT_TRUE(nav.CalculatePath({-5, 0, 0}, {5, 0, 0}, corners));
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
  }
  fs::path File(const std::vector<NavSource>& level) const { return root / NavBake::FileName(NavBake::Key(level, {})); }

  fs::path root = fs::temp_directory_path() / ("outpost_navbake_" + std::to_string(::getpid()));
  engine::LogCapture log;
};

TEST_F(NavBakeTest, ABakeIsReadForItsOwnPiecesOnlyAndPathsAsABuild) {
  bool baked = true;
  const float built = PathLength(Level(12), &baked);
  EXPECT_FALSE(baked) << "nothing baked yet";
  Navigation::SetBakeDirectory(root / "nav");
  PathLength(Level(12), &baked);
  Navigation::SetBakeDirectory({});
  ASSERT_TRUE(fs::exists(File(Level(12))));
  EXPECT_FLOAT_EQ(PathLength(Level(12), &baked), built);
  EXPECT_TRUE(baked);
  // A longer wall is another level: its own build, a longer way round.
  EXPECT_GT(PathLength(Level(16), &baked), built + 1);
  EXPECT_FALSE(baked);
  std::vector<unsigned char> fresh;
  ASSERT_TRUE(Navigation::BuildData(Level(12), {}, fresh));
  engine::World world(engine::WorldConfig{1, root.string()});
  EXPECT_EQ(NavBake::Read(NavBake::Key(Level(12), {})), fresh) << "the file holds what a build makes";
}

TEST_F(NavBakeTest, ADamagedOrForeignBakeIsRefusedAndTheMeshBuilt) {
  Navigation::SetBakeDirectory(root / "nav");
  bool baked = false;
  const float built = PathLength(Level(12), &baked);
  Navigation::SetBakeDirectory({});
  const fs::path file = File(Level(12));
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_GT(bytes.size(), 200u);
  struct Damage {
    const char* name;
    std::string bytes;
  };
  std::string flipped = bytes;
  flipped[bytes.size() / 2] = static_cast<char>(flipped[bytes.size() / 2] ^ 0x40);
  std::string foreignKey = bytes;
  foreignKey[8] = static_cast<char>(foreignKey[8] ^ 1);  // the key inside the header
  for (const Damage& d :
       {Damage{"truncated", bytes.substr(0, bytes.size() - 10)}, Damage{"flipped byte", flipped},
        Damage{"longer", bytes + "x"}, Damage{"another key inside", foreignKey}, Damage{"empty", ""}}) {
    SCOPED_TRACE(d.name);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << d.bytes;
    EXPECT_FLOAT_EQ(PathLength(Level(12), &baked), built);
    EXPECT_FALSE(baked);
  }
}

}  // namespace
