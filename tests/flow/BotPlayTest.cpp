// Early levels (the first boss level, 5, waits for the boss states) played by a simple bot through the view control
// alone (press to stand up and aim, drag the aim onto the nearest soldier's head, release when nobody is left), while
// the soldiers walk to their points and fire back with their real weapons.

#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "engine/render/Camera.h"
#include "level/GameMode.h"
#include "progress/LocalDataManager.h"
#include "tests/player/PlayerFixture.h"

namespace flow_test {
namespace {

using engine::Vector2;
using engine::Vector3;

class BotPlay : public player_test::PlayerFixture, public ::testing::WithParamInterface<int> {
 protected:
  Enemy* Target() const {
    Enemy* best = nullptr;
    float bestDistance = 1e9f;
    for (Enemy* e : gm->enemyManager->enemyList) {
      if (!e->blackBoard || e->blackBoard->isDeath || !e->gameObject().activeInHierarchy()) continue;
      const float d = engine::math::Distance(e->transform().position(), player->lookPoint);
      if (d < bestDistance) {
        bestDistance = d;
        best = e;
      }
    }
    return best;
  }

  // One frame of the bot's thumb.
  void Thumb() {
    Enemy* target = gm->isGameStart ? Target() : nullptr;
    const bool canAim = player->State == E_PlayerState::Third || player->State == E_PlayerState::Fps;
    if (!target || !canAim) {
      if (pressed) Input().Up(cursor);
      pressed = false;
    } else if (!pressed) {
      cursor = ScreenCentre();
      Input().Down(cursor);
      pressed = true;
    } else {
      const Vector3 head = target->headBone ? target->headBone->transform().position()
                                            : target->transform().position() + Vector3{0, 1.5f, 0};
      const Vector3 screen = engine::Camera::main()->WorldToScreenPoint(head);
      Vector2 offset = Vector2{screen.x, screen.y} - ScreenCentre();
      if (screen.z < 0) offset = Vector2{offset.x < 0 ? 400.0f : -400.0f, 0};
      cursor += glm::clamp(offset * 0.3f, Vector2{-60, -60}, Vector2{60, 60});
      Input().Move(cursor);
    }
    Input().Then();
    world.Step(kFrame);
  }

  bool pressed = false;
  Vector2 cursor{0, 0};
};

TEST_P(BotPlay, TheBotWinsAgainstSoldiersWhoFireBack) {
  const int level = GetParam();
  BootLevel(level);
  gm->StartGame();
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
