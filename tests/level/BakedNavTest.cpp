// Every level of the cycle reads its navigation mesh from resources/nav, and every bake is
// byte for byte what a build from the level's pieces makes now: a changed segment template or
// build setting fails here until tools/nav/bake_navmesh is run again.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/nav/NavBake.h"
#include "engine/nav/Navigation.h"
#include "tests/support/GameSceneFixture.h"

namespace {

class BakedNav : public game_test::GameSceneFixture {};

TEST_F(BakedNav, EveryLevelOfTheCycleReadsABakeThatMatchesItsPieces) {
  GameManager& gm = Boot();
  engine::Navigation& nav = world.Service<engine::Navigation>();
  EXPECT_TRUE(nav.lastBuildWasBaked()) << "the level set up at start";
  std::set<std::uint64_t> checked;
  for (int level = 1; level <= 91; ++level) {  // 91: the cycle comes round to level 1's layout
    SCOPED_TRACE("level " + std::to_string(level));
    SaveLevel(level);
    gm.InitGame(false);
    const std::vector<engine::NavSource> sources = gm.NavSources();
    ASSERT_FALSE(sources.empty());
    EXPECT_TRUE(nav.lastBuildWasBaked()) << "run tools/nav/bake_navmesh: "
                                         << engine::NavBake::FileName(
                                                engine::NavBake::Key(sources, GameManager::NavSettings()));
    const std::uint64_t key = engine::NavBake::Key(sources, GameManager::NavSettings());
    if (!checked.insert(key).second) continue;
    const auto baked = engine::NavBake::Read(key);
    ASSERT_TRUE(baked.has_value());
    std::vector<unsigned char> fresh;
    ASSERT_TRUE(engine::Navigation::BuildData(sources, GameManager::NavSettings(), fresh));
    EXPECT_TRUE(fresh == *baked) << "the bake differs from a build now";
  }
  EXPECT_EQ(checked.size(), 12u) << "distinct layouts of the cycle";
  EXPECT_FALSE(log.Contains("data error"));
}

}  // namespace
