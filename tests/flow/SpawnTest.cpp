// The wave spawner: entry timing and early spawns, square waves, the kill target of
// transports, the key enemy and the boss-wave camera shake.

#include "enemies/BossManager.h"
#include "fx/MyKeyObj.h"
#include "tests/flow/FlowFixture.h"

namespace flow_test {
namespace {

class Spawning : public FlowFixture {
 protected:
  // Replaces wave 0 of the laid-out level by entries of (monster id, time).
  void Wave(const std::vector<std::pair<int, int>>& entries, bool square = false) {
    WaveData wave;
    for (const auto& [id, time] : entries) wave.enemyDatas.push_back(Entry(id, 1, 4, time));
    wave.isSquareWave = square;
    gm->waveData[0] = wave;
  }
  size_t Spawned() const { return manager->enemyList.size(); }
};

TEST_F(Spawning, EntriesComeAtTheirTimesAndATenthOfASecondApartAtTheLeast) {
  BootWithHooks(2);
  Wave({{101, 0}, {101, 5}, {101, 5}});
  gm->spawnManager->GenEnemy(0);
  EXPECT_EQ(Spawned(), 1u);  // the first at once
  EXPECT_TRUE(gm->isGenEnemy);
  StepSeconds(4.95f);
  EXPECT_EQ(Spawned(), 1u);
  StepSeconds(0.05f);  // 5 s
  EXPECT_EQ(Spawned(), 2u);
  StepSeconds(0.08f);
  EXPECT_EQ(Spawned(), 2u);
  StepSeconds(0.02f);  // 0.1 s after the second
  EXPECT_EQ(Spawned(), 3u);
  EXPECT_FALSE(gm->isGenEnemy);
  EXPECT_EQ(mode->killMaxNum, 3);
}

TEST_F(Spawning, APausedWorldHoldsTheScheduleAndSlowTimeStretchesIt) {
  BootWithHooks(2);
  Wave({{101, 0}, {101, 2}});
  gm->spawnManager->GenEnemy(0);
  ASSERT_EQ(Spawned(), 1u);
  world.time().timeScale = 0;
  StepSeconds(10);
  EXPECT_EQ(Spawned(), 1u);
  world.time().timeScale = 0.5f;
  StepSeconds(3.8f);  // 1.9 s of game time
  EXPECT_EQ(Spawned(), 1u);
  StepSeconds(0.3f);
  EXPECT_EQ(Spawned(), 2u);
}

TEST_F(Spawning, ALaterEntryComesAsSoonAsTheFieldIsClear) {
  BootWithHooks(2);
  Wave({{101, 0}, {101, 5}, {101, 5}});
  gm->spawnManager->GenEnemy(0);
  StepSeconds(1);
  manager->enemyList[0]->OnProjectileHit(Player401(), false);
  StepSeconds(0.95f);
  EXPECT_EQ(Spawned(), 1u);  // the kill counts a second after the death
  StepSeconds(0.1f);
  EXPECT_EQ(Spawned(), 2u);
  // The third still waits its tenth of a second: the second is alive.
  EXPECT_LT(gm->world().time().time, 5.0f);
  StepSeconds(0.12f);
  EXPECT_EQ(Spawned(), 3u);
}

TEST_F(Spawning, ASquareWaveSpawnsEveryEntryInTheSameFrame) {
  BootWithHooks(2);
  Wave({{131, 0}, {131, 3}, {131, 6}, {131, 9}}, true);
  gm->spawnManager->GenEnemy(0);
  EXPECT_EQ(Spawned(), 4u);
  EXPECT_FALSE(gm->isGenEnemy);
}

TEST_F(Spawning, TransportsDoNotCountTowardsTheKillTarget) {
  BootWithHooks(2);
  Wave({{601, 0}, {101, 0}, {801, 0}});
  gm->spawnManager->GenEnemy(0);
  EXPECT_EQ(mode->killMaxNum, 1);
  EXPECT_EQ(gm->spawnManager->startKillNum, mode->killNum);
}

TEST_F(Spawning, EnemiesStandAtTheirEntriesInTheWavesSegment) {
  BootWithHooks(6);
  gm->spawnManager->GenEnemy(1);  // wave 62, the level's second segment
  ASSERT_EQ(Spawned(), 1u);
  EnemyData* entry = gm->waveData[1].enemyDatas[0];
  const engine::Vector3 expected =
      gm->sceneObj[1]->transform().TransformPoint(GameManager::PointLocalPosition(entry->gameObject()));
  // His walk sets him on the walkable surface, which may lie a little above or below the
  // entry: his place on the ground is the entry's.
  const engine::Vector3 at = manager->enemyList[0]->transform().position();
  EXPECT_NEAR(glm::distance(engine::Vector3(at.x, 0, at.z), engine::Vector3(expected.x, 0, expected.z)), 0.0f, 1e-3f);
  EXPECT_NEAR(at.y, expected.y, 0.2f);
  EXPECT_NEAR(glm::distance(gm->spawnManager->bornPos, expected), 0.0f, 1e-3f);
}

TEST_F(Spawning, TheKeyGoesToTheChosenEnemy) {
  BootWithHooks(3);  // a key level
  ASSERT_TRUE(gm->isKeyLevel);
  gm->StartGame();
  bool given = false;
  for (int i = 0; i < 60 * 60 && !given; ++i) {
    world.Step(kFrame);
    if (mode->waveNum == gm->keyWave && static_cast<int>(gm->spawnManager->enemyDatas.size()) > gm->keyEnemy &&
        gm->keyObj->activeSelf())
      given = true;
    if (!given && mode->waveNum < gm->keyWave && !gm->isGenEnemy) KillAll();
  }
  ASSERT_TRUE(given);
  auto* key = gm->keyObj->GetComponent<MyKeyObj>();
  ASSERT_NE(key, nullptr);
  Enemy* carrier = gm->keyObj->transform().parent()->gameObject().GetComponent<Enemy>();
  ASSERT_NE(carrier, nullptr);
  EXPECT_EQ(key->enemy(), carrier);
  EXPECT_EQ(carrier->enemyData, gm->waveData[gm->keyWave].enemyDatas[gm->keyEnemy]);
}

TEST_F(Spawning, ALateBossShakesTheCameraOnceAnEarlyOneNever) {
  BootWithHooks(10);  // the commando's level
  const float bossLen = BossManager::GetBossProp(E_BossPropType::BossWaveTime);
  ASSERT_GT(bossLen, 0.0f);
  const int late = static_cast<int>(bossLen) + 3;

  mode->isBoss = true;
  Wave({{101, 0}, {101, late - 1}, {1001, late}});
  gm->spawnManager->GenEnemy(0);
  StepSeconds(bossLen - 0.2f);
  EXPECT_EQ(bossShakes, 0);
  StepSeconds(0.4f);
  EXPECT_EQ(bossShakes, 1);
  StepSeconds(late);
  EXPECT_EQ(Spawned(), 3u);
  EXPECT_EQ(bossShakes, 1);

  manager->ReturnAll();
  Wave({{1001, 0}, {101, late}});
  gm->spawnManager->GenEnemy(0);
  StepSeconds(late + 1);
  EXPECT_EQ(Spawned(), 2u);
  EXPECT_EQ(bossShakes, 1);

  // An ordinary wave never shakes.
  manager->ReturnAll();
  mode->isBoss = false;
  Wave({{101, 0}, {101, late}});
  gm->spawnManager->GenEnemy(0);
  StepSeconds(late + 1);
  EXPECT_EQ(bossShakes, 1);
}

}  // namespace
}  // namespace flow_test
