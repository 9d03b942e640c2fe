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
#include "ui/ShellManager.h"
#include "weapons/Projectile.h"

namespace {

class StartWithoutMenuTest : public game_test::GameSceneFixture {
 protected:
  // The game scene carries the UI shell, so the level starts from the menu's Play as in the
  // game; the stand-in only closes the dialogs the UI does not have yet.
  GameManager& BootWithStandIn(int level) {
    SaveLevel(level);
    AddStartWithoutMenu(world);
    GameManager& gm = Boot();
    world.Step(kFrame);
    EXPECT_EQ(gm.player->State, E_PlayerState::Start) << "the start menu waits for Play";
    ShellManager::Instance->SetActiveMenu(E_MenuType::GameMenu);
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

TEST_F(StartWithoutMenuTest, AfterALossTheShellsLoseDialogComesInsteadOfARestart) {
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
  EXPECT_EQ(gm.player->State, E_PlayerState::Death) << "the shell's lose dialog, not a restart";
  EXPECT_TRUE(world.FindByName("DialogLose(Clone)", true) || world.FindByName("DialogLose", true));
}

TEST_F(StartWithoutMenuTest, HooksTheUiFilledAreLeftAlone) {
  int dialogs = 0;
  PlayerHud::Of(world).showDialogSupply = [&] { ++dialogs; };
  GameManager& gm = BootWithStandIn(2);
  world.StepFrames(60 * 10, kFrame);
  EXPECT_EQ(dialogs, 1);
  EXPECT_FALSE(gm.isGameStart) << "the UI's own dialog holds the fight";
}

}  // namespace
