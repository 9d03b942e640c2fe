// Boss levels played through to the win as a person plays them: Play on the start menu, then
// only the thumb on the view control. The boss makes its entrance (the view turns to it and
// back), fights with its real weapons and is shot down with the player's gun.

#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "level/GameMode.h"
#include "progress/LocalDataManager.h"
#include "tests/player/ThumbBot.h"
#include "util/HelpUtil.h"

namespace flow_test {
namespace {

struct BossLevel {
  int level;
  int bossId;
};

class BossLevels : public player_test::ThumbBotFixture, public ::testing::WithParamInterface<BossLevel> {
 protected:
  Enemy* LiveBoss(int id) const {
    for (Enemy* e : gm->enemyManager->enemyList)
      if (e->blackBoard && e->blackBoard->monsterId == id) return e;
    return nullptr;
  }
};

TEST_P(BossLevels, TheBossEntersIsWatchedAndIsShotDownForTheWin) {
  const BossLevel c = GetParam();
  BootLevel(c.level);
  PressPlay();
  bool watched = false, cameraOnBoss = false, bossFired = false;
  Enemy* boss = nullptr;
  int frame = 0;
  for (; frame < 60 * 600 && wins == 0 && losses == 0; ++frame) {
    Thumb();
    if (player->State == E_PlayerState::LookBoss) watched = true;
    if (rig->StateType() == CameraBehaviour::E_State::LookBoss) cameraOnBoss = true;
    if (!boss) boss = LiveBoss(c.bossId);
    if (boss && boss->blackBoard->isAttack) bossFired = true;
  }
  ASSERT_NE(boss, nullptr) << "the boss wave brought the boss";
  const bool bossDied = boss->blackBoard->isDeath;
  const int bossHp = boss->blackBoard->hp;
  EXPECT_TRUE(watched) << "the player watched the entrance";
  EXPECT_TRUE(cameraOnBoss) << "the camera took the boss view";
  EXPECT_TRUE(bossFired) << "the boss attacked";
  EXPECT_TRUE(bossDied) << "boss health " << bossHp << " after " << frame << " frames";
  EXPECT_EQ(losses, 0) << "hp " << player->hp;
  ASSERT_EQ(wins, 1) << "hp " << player->hp;
  EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::Level, 0), c.level + 1);
  EXPECT_EQ(gm->modeManager->killNum, gm->modeManager->killMaxNum);
}

INSTANTIATE_TEST_SUITE_P(FirstCycle, BossLevels,
                         ::testing::Values(BossLevel{5, 1002}, BossLevel{10, 1001}, BossLevel{20, 1101},
                                           BossLevel{30, 1201}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
}  // namespace flow_test
