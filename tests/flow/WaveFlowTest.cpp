// The wave flow of the game mode on the shipped levels: when a wave is over, segment
// changes, the held boss wave, the win and the loss with their analytics and saved rewards.

#include "tables/CsvUtils.h"
#include "tables/GlobalCsv.h"
#include "tests/flow/FlowFixture.h"

namespace flow_test {
namespace {

using _Scripts::CsvDataUtil::CsvUtils;

class WaveFlow : public FlowFixture {};

TEST_F(WaveFlow, AOneWaveLevelIsWonWhenEveryEnemyOfItsWaveHasDied) {
  BootWithHooks(2);
  _Scripts::CsvData::GameLevel oneWave = *CsvUtils::GetGameLevel(2);
  oneWave.wave.resize(1);
  gm->data = &oneWave;
  gm->InitScene();
  gm->StartGame();
  EXPECT_EQ(mode->waveMaxNum, 1);
  EXPECT_EQ(mode->realWaveMaxNum, 1);
  EXPECT_EQ(game()->GetRemain(), 0);
  EXPECT_EQ(mode->resetNum, 0);
  StepSeconds(30);  // the whole wave is in
  ASSERT_FALSE(gm->isGenEnemy);
  ASSERT_EQ(Living(), 2);
  manager->enemyList[0]->OnProjectileHit(Player401(), false);
  StepSeconds(2);
  EXPECT_FALSE(game()->isOver);  // one is still alive
  KillAll();
  StepSeconds(1.1f);
  EXPECT_TRUE(game()->isOver);
  EXPECT_EQ(results, 1);
  EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::Level, 0), 3);
}

TEST_F(WaveFlow, AWaveFollowedInItsSegmentEndsWithItsRemainingEnemiesAlive) {
  // Level 6: wave 61 in segment 101, then waves 62 (remainingEnemy 1) and 63 in segment 102.
  BootWithHooks(6);
  gm->StartGame();
  EXPECT_EQ(mode->waveMaxNum, 3);
  EXPECT_EQ(mode->realWaveMaxNum, 2);
  EXPECT_EQ(mode->resetNum, 0);  // the next wave is in another segment
  StepSeconds(30);
  KillAll();
  StepSeconds(1.1f);
  ASSERT_EQ(mode->waveNum, 1);
  EXPECT_EQ(mode->realWaveNum, 1);
  EXPECT_EQ(segmentRuns, std::vector<int>{1});
  EXPECT_EQ(mode->resetNum, 1);
  StepSeconds(30);
  ASSERT_FALSE(gm->isGenEnemy);
  ASSERT_EQ(Living(), 2);
  manager->enemyList[0]->OnProjectileHit(Player401(), false);
  StepSeconds(1.1f);
  ASSERT_EQ(mode->waveNum, 2);  // one of wave 62 still fights on
  EXPECT_EQ(segmentRuns, std::vector<int>{1});
  EXPECT_EQ(mode->resetNum, 0);  // the last wave of its segment must be cleared
  StepSeconds(30);
  EXPECT_GE(Living(), 2);
  // Every enemy but one dead: not yet over.
  std::vector<Enemy*> live;
  for (Enemy* e : manager->enemyList)
    if (!e->blackBoard->isDeath) live.push_back(e);
  for (size_t i = 1; i < live.size(); ++i) live[i]->OnProjectileHit(Player401(), false);
  StepSeconds(3);
  EXPECT_FALSE(game()->isOver);
  live[0]->OnProjectileHit(Player401(), false);
  StepSeconds(1.1f);
  EXPECT_TRUE(game()->isOver);
}

struct EventCase {
  int level;
  const char* start;  // "" when no level event is sent
};

TEST_F(WaveFlow, LevelEventsCarryTheFiftyLevelBucketBelowLevelFiveHundred) {
  for (const EventCase& c : {EventCase{49, "level_start0"}, EventCase{50, "level_start1"},
                             EventCase{499, "level_start9"}, EventCase{500, ""}}) {
    SCOPED_TRACE(c.level);
    host.ClearCalls();
    LocalDataManager::SetLocalData(LocalDataType::Level, c.level);
    GameManager* g = GameManager::Instance ? GameManager::Instance : &BootWithHooks(c.level);
    g->InitGame(false);
    g->StartGame();
    const auto level = Events(FlurryTitle::Level);
    if (*c.start) {
      ASSERT_EQ(level.size(), 1u);
      EXPECT_EQ(level[0], std::make_pair(std::string(c.start), std::to_string(c.level)));
    } else {
      EXPECT_TRUE(level.empty());
    }
    const auto use = Events(FlurryTitle::Use);
    ASSERT_EQ(use.size(), 2u);
    const int gun = LocalDataManager::GetLocalData(LocalDataType::GunId, 1);
    const int role = LocalDataManager::GetLocalData(LocalDataType::RoleId, 1);
    EXPECT_EQ(use[0], std::make_pair(FlurryEvent::Gun, "Gun" + std::to_string(gun)));
    EXPECT_EQ(use[1], std::make_pair(FlurryEvent::Player, "Player" + std::to_string(role)));
    // A loss sends its own event and hands the lose dialog the revive.
    host.ClearCalls();
    reviveAction = nullptr;
    mode->LoseGame();
    EXPECT_TRUE(game()->isOver);
    const auto fail = Events(FlurryTitle::Level);
    EXPECT_EQ(fail.size(), *c.start ? 1u : 0u);
    if (*c.start) {
      EXPECT_EQ(fail[0].first, "level_fail" + std::to_string(c.level / 50));
    }
    ASSERT_TRUE(reviveAction);
    reviveAction();
    EXPECT_FALSE(game()->isOver);
    manager->ReturnAll();
  }
}

TEST_F(WaveFlow, AWinSavesCoinsAKeyOnKeyLevelsAndTheNextLevel) {
  BootWithHooks(2);
  struct Case {
    int level;
    int cards;
    int cardsAfter;
  };
  for (const Case& c : {Case{3, 0, 1}, Case{3, 2, 3}, Case{3, 3, 3}, Case{4, 1, 1}}) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " holding " + std::to_string(c.cards));
    LocalDataManager::SetLocalData(LocalDataType::Level, c.level);
    LocalDataManager::SetLocalData(LocalDataType::CardNum, c.cards);
    LocalDataManager::SetLocalData(LocalDataType::Money, 1000);
    gm->statusManager->StatusWin();
    EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::CardNum, -1), c.cardsAfter);
    EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::Money, -1), 1000 + CsvUtils::GetGameLevel(c.level)->reward);
    EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::Level, -1), c.level + 1);
  }
}

TEST_F(WaveFlow, TheBossWaveWaitsForTheSupplyDialog) {
  BootWithHooks(5);  // waves 51, 52, then the dog's wave 53 in the arena
  gm->StartGame();
  for (int wave = 0; wave < 2; ++wave) {
    StepSeconds(30);
    KillAll();
    StepSeconds(1.1f);
  }
  ASSERT_EQ(mode->waveNum, 2);
  EXPECT_TRUE(mode->isBoss);
  EXPECT_TRUE(gm->isGenEnemy);
  StepSeconds(20);
  EXPECT_EQ(Living(), 0);  // nothing spawns while the dialog is open
  EXPECT_EQ(mode->waveNum, 2);
  EXPECT_FALSE(game()->isOver);
  mode->EndSupply();
  supplyClosed = true;
  const int bossWave = Living();
  EXPECT_GE(bossWave, 1);
  // Another dialog closing while the boss wave runs must not spawn it again.
  StepSeconds(5);
  const int spawned = Living();
  mode->EndSupply();
  StepSeconds(5);
  EXPECT_LE(Living(), spawned);
  EXPECT_TRUE(mode->isBoss);
  EXPECT_TRUE(PlayToEnd());
  EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::Level, 0), 6);
}

TEST_F(WaveFlow, WithoutAModeTheWaveChecksStop) {
  BootWithHooks(2);
  gm->StartGame();
  mode->ResetNowMode();
  StepSeconds(30);
  KillAll();
  StepSeconds(3);
  EXPECT_EQ(mode->waveNum, 0);
  EXPECT_EQ(mode->current, nullptr);
}

}  // namespace
}  // namespace flow_test
