#pragma once
// The shipped game scene booted headless on a chosen level with the player in it, plus
// helpers to bring the player to his first fighting position the way a level starts (the
// menu's Play, the entry run, the supply dialog closing), to make enemy projectiles, and to
// press and drag on the view control through the engine's pointer input.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "camera/CameraBehaviour.h"
#include "camera/GameCamera.h"
#include "engine/core/GameObject.h"
#include "engine/input/DeviceInfo.h"
#include "engine/input/InputService.h"
#include "level/ModeStateHooks.h"
#include "level/ModeStateManager.h"
#include "player/FpsController.h"
#include "player/Player.h"
#include "player/PlayerHud.h"
#include "tests/support/GameSceneFixture.h"
#include "ui/ShellManager.h"
#include "weapons/Projectile.h"

namespace player_test {

class PlayerFixture : public game_test::GameSceneFixture {
 protected:
  GameManager& BootLevel(int level) {
    SaveLevel(level);
    gm = &Boot();
    EXPECT_FALSE(gm->setUpFailed());
    player = gm->player;
    camera = GameCamera::Instance;
    rig = camera ? camera->CameraBehaviour : nullptr;
    ModeStateHooks& hooks = ModeStateHooks::Of(world);
    hooks.showLoseDelay = [this](std::function<void()> revive) {
      ++losses;
      reviveAction = std::move(revive);
    };
    hooks.showResultDelay = [this] { ++wins; };
    PlayerHud& hud = PlayerHud::Of(world);
    // The supply dialog, closed at once with nothing picked, as a player who skips it.
    hud.showDialogSupply = [this] {
      ++supplyDialogs;
      gm->isGameStart = true;
      gm->modeManager->EndSupply();
    };
    hud.showHitInfo = [this](const engine::Vector3& v) { hitDirections.push_back(v); };
    hud.showHelmet = [this] { ++helmetShows; };
    return *gm;
  }

  // The menu's Play, then frames until the entry run has brought the soldier to his first
  // fighting position and the fight is on.
  // The start menu's Play: the in-game menu takes the screen and starts the level.
  void PressPlay() {
    if (ShellManager::Instance)
      ShellManager::Instance->SetActiveMenu(E_MenuType::GameMenu);
    else
      gm->StartGame();
  }

  void StartFight(float maxSeconds = 20) {
    PressPlay();
    for (int i = 0; i < static_cast<int>(maxSeconds / kFrame); ++i) {
      if (gm->isGameStart && player->State == E_PlayerState::Third) return;
      world.Step(kFrame);
    }
    FAIL() << "the entry run did not reach the fighting position";
  }

  void StepSeconds(float seconds) { world.StepFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

  Projectile* Shot(E_ProjectileType kind, int bulletId) {
    engine::GameObject* o = world.CreateObject("projectile");
    auto* p = o->AddComponent<Projectile>();
    p->SetProjectileType(kind);
    p->BulletId = bulletId;
    p->initPos = engine::Vector3{0, 1, 30};
    return p;
  }
  Projectile* EnemyBullet() { return Shot(E_ProjectileType::Enemy0, 2100); }  // 10 a hit
  Projectile* Missile() { return Shot(E_ProjectileType::Missile, 2201); }     // 60 a hit

  engine::ScriptedInput& Input() { return world.Service<engine::InputService>().scripted(); }
  engine::Vector2 ScreenCentre() {
    const auto& d = world.Service<engine::DeviceInfo>();
    return {d.screenWidth() / 2.0f, d.screenHeight() / 2.0f};
  }

  GameManager* gm = nullptr;
  Player* player = nullptr;
  GameCamera* camera = nullptr;
  CameraBehaviour* rig = nullptr;
  int losses = 0, wins = 0, supplyDialogs = 0, helmetShows = 0;
  std::vector<engine::Vector3> hitDirections;
  std::function<void()> reviveAction;
};

}  // namespace player_test
