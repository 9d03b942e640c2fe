// The stand-in for the start menu and the level dialogs: the saved level starts once the
// game scene is set up, the supply dialog closes at once, and a result leads to the next
// start — and each stand-in steps aside for a hook the UI filled.

#include "app/StartWithoutMenu.h"
#include "level/GameMode.h"
#include "level/ModeStateHooks.h"
#include "level/ModeStateManager.h"
#include "player/Player.h"
#include "player/PlayerHud.h"
#include "tests/support/GameSceneFixture.h"
#include "weapons/Projectile.h"

namespace {

class StartWithoutMenuTest : public game_test::GameSceneFixture {
 protected:
  GameManager& BootWithStandIn(int level) {
    SaveLevel(level);
    AddStartWithoutMenu(world);
    GameManager& gm = Boot();
    world.Step(kFrame);
    return gm;
  }
};

TEST_F(StartWithoutMenuTest, SavedLevelStartsOnceAndTheFightBeginsAtTheFirstCover) {
  GameManager& gm = BootWithStandIn(2);
  EXPECT_EQ(gm.player->State, E_PlayerState::Move) << "started as the menu's Play starts it";
  world.StepFrames(60 * 10, kFrame);
  EXPECT_EQ(gm.player->State, E_PlayerState::Third);
  EXPECT_TRUE(gm.isGameStart) << "the supply dialog closed at once";
  EXPECT_EQ(gm.modeManager->waveNum, 0) << "started only once";
}

TEST_F(StartWithoutMenuTest, AfterALossTheLevelIsSetUpAndStartedAgain) {
  GameManager& gm = BootWithStandIn(2);
  world.StepFrames(60 * 10, kFrame);
  gm.player->hp = 1;
  engine::GameObject* o = world.CreateObject("shot");
  auto* shot = o->AddComponent<Projectile>();
  shot->SetProjectileType(E_ProjectileType::Enemy0);
  shot->BulletId = 2100;
  gm.player->OnHit(shot, false);
  ASSERT_EQ(gm.player->State, E_PlayerState::Death);
  world.StepFrames(static_cast<int>((StartWithoutMenu::kNextLevelDelay + 0.5f) / kFrame), kFrame);
  EXPECT_EQ(gm.player->State, E_PlayerState::Move) << "the level runs again from its start";
  EXPECT_EQ(gm.player->hp, gm.hpMax);
}

TEST_F(StartWithoutMenuTest, HooksTheUiFilledAreLeftAlone) {
  int dialogs = 0, results = 0;
  PlayerHud::Of(world).showDialogSupply = [&] { ++dialogs; };
  ModeStateHooks::Of(world).showResultDelay = [&] { ++results; };
  GameManager& gm = BootWithStandIn(2);
  world.StepFrames(60 * 10, kFrame);
  EXPECT_EQ(dialogs, 1);
  EXPECT_FALSE(gm.isGameStart) << "the UI's own dialog holds the fight";
  ModeStateHooks::Of(world).showResultDelay();
  EXPECT_EQ(results, 1);
}

}  // namespace
