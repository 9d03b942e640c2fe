// Wave entries the enemy pool cannot hand out: the wave must still end, and the entries after
// them keep the early-spawn rule.

#include "tests/flow/FlowFixture.h"

namespace flow_test {
namespace {

class SpawnMishaps : public FlowFixture {
 protected:
  void Wave(const std::vector<std::pair<int, int>>& entries) {
    WaveData wave;
    for (const auto& [id, time] : entries) wave.enemyDatas.push_back(Entry(id, 1, 4, time));
    gm->waveData[0] = wave;
  }
  static constexpr int kNoSuchMonster = 99999;
};

TEST_F(SpawnMishaps, AnEntryThePoolCannotServeLeavesTheKillTarget) {
  struct Case {
    std::vector<std::pair<int, int>> entries;
    int target;
  };
  for (const Case& c : {Case{{{101, 0}, {kNoSuchMonster, 1}, {101, 2}}, 2}, Case{{{kNoSuchMonster, 0}}, 0},
                        Case{{{kNoSuchMonster, 0}, {kNoSuchMonster, 0}, {101, 1}}, 1}}) {
    BootWithHooks(2);
    Wave(c.entries);
    const int before = mode->killMaxNum;
    gm->spawnManager->GenEnemy(0);
    StepSeconds(3);
    EXPECT_FALSE(gm->isGenEnemy);
    EXPECT_EQ(mode->killMaxNum - before, c.target);
    EXPECT_TRUE(log.Contains("data error"));
    KillAll();
    StepSeconds(2);  // the kills count a second after the deaths
    EXPECT_EQ(mode->killNum, mode->killMaxNum - before) << "every enemy that came is down: the wave can end";
  }
}

TEST_F(SpawnMishaps, AMissingEntryDoesNotHoldBackTheNextOne) {
  BootWithHooks(2);
  Wave({{101, 0}, {kNoSuchMonster, 0}, {101, 8}});
  gm->spawnManager->GenEnemy(0);
  StepSeconds(1);
  ASSERT_EQ(manager->enemyList.size(), 1u);
  KillAll();
  StepSeconds(1.5f);  // the kill counts; the field is clear
  EXPECT_EQ(manager->enemyList.size(), 1u + 1u) << "the third came early, long before its 8 s";
  EXPECT_LT(world.time().time, 5.0f);
}

}  // namespace
}  // namespace flow_test
