// Whole levels from the shipped content: every spawned enemy is shot through the projectile
// message until the level is won, and the saved coins, level and keys are checked.

#include "enemies/BumpEnter.h"
#include "engine/core/Messages.h"
#include "tables/CsvUtils.h"
#include "tables/GlobalCsv.h"
#include "tests/flow/FlowFixture.h"

namespace flow_test {
namespace {

using _Scripts::CsvDataUtil::CsvUtils;

struct LevelCase {
  int level;
  int segments;
};

class EndToEnd : public FlowFixture, public ::testing::WithParamInterface<LevelCase> {
 protected:
  // Shoots through the enemies' body boxes, as the player's bullets do.
  void ShootEveryone() {
    std::vector<Enemy*> live = manager->enemyList;
    for (Enemy* e : live) {
      std::vector<BumpEnter*> boxes;
      e->gameObject().GetComponentsInChildren(boxes);
      for (int i = 0; i < 100 && !e->blackBoard->isDeath && !boxes.empty(); ++i)
        engine::SendMessage(boxes.back()->gameObject(), &IProjectileHit::OnProjectileHit, shot);
    }
  }

  Projectile* shot = nullptr;
};

TEST_P(EndToEnd, EveryEnemyShotWinsTheLevel) {
  const LevelCase c = GetParam();
  BootWithHooks(c.level);
  shot = Player401();
  const int money = LocalDataManager::GetLocalData(LocalDataType::Money, 0);
  const int cards = LocalDataManager::GetLocalData(LocalDataType::CardNum, 0);
  const auto* row = CsvUtils::GetGameLevel(c.level);
  gm->StartGame();
  ASSERT_EQ(mode->realWaveMaxNum, c.segments);

  int spawned = 0;
  bool won = false;
  for (int frame = 0; frame < 60 * 600 && !won; ++frame) {
    if (mode->isBoss && gm->isGenEnemy && Living() == 0 && !supplyClosed) {
      supplyClosed = true;
      mode->EndSupply();
    }
    spawned += Living();
    ShootEveryone();
    world.Step(kFrame);
    won = game()->isOver;
  }
  ASSERT_TRUE(won);
  int entries = 0;
  for (const WaveData& w : gm->waveData) entries += static_cast<int>(w.enemyDatas.size());
  EXPECT_EQ(spawned, entries);
  // A transport counts its own death besides its passengers, so kills may pass the target.
  EXPECT_GE(mode->killNum, mode->killMaxNum);
  EXPECT_EQ(mode->waveNum, mode->waveMaxNum);
  EXPECT_EQ(static_cast<int>(segmentRuns.size()), c.segments - 1);
  EXPECT_EQ(results, 1);
  EXPECT_EQ(supplyClosed, row->type == 3);

  EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::Level, 0), c.level + 1);
  EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::Money, -1), money + row->reward);
  const bool key = _Scripts::CsvDataUtil::GlobalCsv::IsKeyLevel(c.level);
  EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::CardNum, 0), cards + (key ? 1 : 0));
  EXPECT_EQ(keysShown.size(), key ? 1u : 0u);  // the carrier dropped the key
  const auto events = Events(FlurryTitle::Level);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), std::make_pair(std::string("level_win0"), std::to_string(c.level)));
  EXPECT_FALSE(log.Contains("data error"));
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, EndToEnd,
                         ::testing::Values(LevelCase{1, 1}, LevelCase{3, 2}, LevelCase{5, 3}, LevelCase{10, 3}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
}  // namespace flow_test
