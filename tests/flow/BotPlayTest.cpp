// Early levels (the first boss level, 5, waits for the boss states) played by a simple bot through the view control
// alone (press to stand up and aim, drag the aim onto the nearest soldier's head, release when nobody is left), while
// the soldiers walk to their points and fire back with their real weapons.

#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "engine/render/Camera.h"
#include "level/GameMode.h"
#include "progress/LocalDataManager.h"
#include "tests/player/ThumbBot.h"

namespace flow_test {
namespace {

using engine::Vector2;
using engine::Vector3;

class BotPlay : public player_test::ThumbBotFixture, public ::testing::WithParamInterface<int> {};

TEST_P(BotPlay, TheBotWinsAgainstSoldiersWhoFireBack) {
  const int level = GetParam();
  BootLevel(level);
  PressPlay();
  for (int frame = 0; frame < 60 * 400 && wins == 0 && losses == 0; ++frame) Thumb();
  EXPECT_EQ(losses, 0);
  ASSERT_EQ(wins, 1) << "hp " << player->hp;
  EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::Level, 0), level + 1);
  EXPECT_EQ(gm->modeManager->killNum, gm->modeManager->killMaxNum);
}

INSTANTIATE_TEST_SUITE_P(EarlyLevels, BotPlay, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace flow_test
