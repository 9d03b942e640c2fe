// Whole levels from the shipped content: every spawned enemy is shot through the projectile
// message until the level is won, and the saved coins, level and keys are checked.

#include <set>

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

class Shooter : public FlowFixture {
 protected:
  // Shoots through the enemies' body boxes, as the player's bullets do; transport vehicles
  // are let through when `spareTransports`.
  void ShootEveryone(bool spareTransports = false) {
    std::vector<Enemy*> live = manager->enemyList;
    for (Enemy* e : live) {
      if (spareTransports && (e->type == E_EnemyType::Car || e->type == E_EnemyType::Copter)) continue;
      std::vector<BumpEnter*> boxes;
      e->gameObject().GetComponentsInChildren(boxes);
      for (int i = 0; i < 100 && !e->blackBoard->isDeath && !boxes.empty(); ++i)
        engine::SendMessage(boxes.back()->gameObject(), &IProjectileHit::OnProjectileHit, shot);
    }
  }

  Projectile* shot = nullptr;
};

class EndToEnd : public Shooter, public ::testing::WithParamInterface<LevelCase> {};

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

// Every shipped level played with the transport vehicles left alone: each one unloads its
// passengers, who raise the target as they drop, and leaves; the level is won when exactly
// every counted enemy is dead.
class EveryLevel : public Shooter, public ::testing::WithParamInterface<int> {};

TEST_P(EveryLevel, IsWonWithTheTransportsSparedAndEveryPassengerCounted) {
  const int level = GetParam();
  BootWithHooks(level);
  shot = Player401();
  gm->StartGame();
  int entries = 0, transports = 0, passengers = 0;
  for (const WaveData& w : gm->waveData)
    for (EnemyData* e : w.enemyDatas) {
      ++entries;
      const int type = CsvUtils::GetMonster(e->id)->type;
      if (type != static_cast<int>(E_EnemyType::Car) && type != static_cast<int>(E_EnemyType::Copter)) continue;
      ++transports;
      std::vector<EnemyData*> aboard;
      e->gameObject().GetComponentsInChildren(aboard, true);
      passengers += static_cast<int>(aboard.size()) - 1;
    }
  // Everyone but the vehicles is shot the frame he is first seen alive, so counting the
  // living each frame counts each of them once; the vehicles are counted by their records,
  // and so is the escort, who never falls: shot, he runs off the field and counts as killed.
  std::set<EnemyData*> vehicles;
  std::set<EnemyData*> escorts;
  int appeared = 0;
  bool won = false;
  for (int frame = 0; frame < 60 * 600 && !won; ++frame) {
    if (mode->isBoss && gm->isGenEnemy && Living() == 0 && !supplyClosed) {
      supplyClosed = true;
      mode->EndSupply();
    }
    for (Enemy* e : manager->enemyList) {
      if (e->blackBoard->isDeath) continue;
      if (e->type == E_EnemyType::Car || e->type == E_EnemyType::Copter)
        vehicles.insert(e->enemyData);
      else if (e->blackBoard->monsterId == HelpUtil::Boss1ManIndex)
        escorts.insert(e->enemyData);
      else
        ++appeared;
    }
    ShootEveryone(true);
    world.Step(kFrame);
    won = game()->isOver;
  }
  ASSERT_TRUE(won);
  EXPECT_EQ(appeared + static_cast<int>(vehicles.size() + escorts.size()), entries + passengers);
  EXPECT_EQ(mode->killMaxNum, entries - transports + passengers);
  EXPECT_EQ(mode->killNum, mode->killMaxNum);  // the vehicles left without a kill
  EXPECT_FALSE(gm->isCarGen);
  EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::Level, 0), level + 1);
  EXPECT_FALSE(log.Contains("data error"));
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, EveryLevel, ::testing::Range(1, 91),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

INSTANTIATE_TEST_SUITE_P(ShippedLevels, EndToEnd,
                         ::testing::Values(LevelCase{1, 1}, LevelCase{3, 2}, LevelCase{5, 3}, LevelCase{10, 3}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
}  // namespace flow_test
