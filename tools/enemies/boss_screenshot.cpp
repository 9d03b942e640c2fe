// Writes a screenshot of a boss entrance: the game runs in a window (Xvfb will do), the level
// starts by itself, every enemy before the boss falls where it stands, and `--at` seconds into
// the boss's entrance the game is paused so the last frame shows that moment.
//
//   DISPLAY=:1 build/tools/enemies/boss_screenshot --level 10 --at 3 --frames 3000 --out boss.png
// It prints the scene draw calls and triangles of that last frame. `--hurt 0.5` wears the boss
// down to half its health at that moment (the walking machine's cannons break off); `--after S`
// lets the game run S seconds more before it is paused (the cannons on their way down).

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ai/AIControl.h"
#include "ai/BossBirthState.h"
#include "ai/FSMSystem.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/DeviceInfo.h"
#include "engine/scene/SceneManager.h"
#include "host/Platform.h"
#include "level/GameManager.h"
#include "progress/LocalDataManager.h"
#include "tools/support/SupplyDialogSkip.h"
#include "tools/support/ToolGame.h"
#include "ui/ShellManager.h"
#include "util/HelpUtil.h"

namespace {
bool IsBossId(int id) { return HelpUtil::isBoss(id) || id == 1002; }
}  // namespace

int main(int argc, char** argv) {
  int level = 10, frames = 3000;
  float at = 3, hurt = -1, after = 0, hurtAt = -1;
  std::string out = "boss.png";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    const char* v = argv[i + 1];
    if (key == "--level")
      level = std::atoi(v);
    else if (key == "--frames")
      frames = std::atoi(v);
    else if (key == "--at")
      at = static_cast<float>(std::atof(v));
    else if (key == "--after")
      after = static_cast<float>(std::atof(v));
    else if (key == "--hurt")
      hurt = static_cast<float>(std::atof(v));
    else if (key == "--out")
      out = v;
    else {
      std::fprintf(stderr, "boss_screenshot: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  outpost_tools::ToolGame game(level);
  engine::World& world = game.world();

  engine::platform::DesktopOptions desktop = game.Options(frames, out);
  engine::platform::DesktopRunReport report;
  desktop.report = &report;
  bool started = false, frozen = false;
  outpost_tools::SupplyDialogSkip supplySkip;
  const int code = game.Run(desktop, [&] {
    GameManager* gm = GameManager::Instance;
    if (!frozen) supplySkip.Frame(world);  // the crates' supply dialogs would hide the boss
    if (!started && ShellManager::Instance && gm && gm->data) {
      ShellManager::Instance->SetActiveMenu(E_MenuType::GameMenu);
      started = true;
    }
    // Enemies fall only while the fight is on, as they would to a player (none while a dialog
    // holds the level).
    if (frozen || !gm || !gm->enemyManager || !gm->isGameStart) return;
    if (hurtAt >= 0) {
      if (engine::Time::time() - hurtAt >= after) {
        engine::Time::SetTimeScale(0.0001f);
        frozen = true;
      }
      return;
    }
    for (Enemy* e : gm->enemyManager->enemyList) {
      if (!e->blackBoard || e->blackBoard->isDeath) continue;
      if (!IsBossId(e->blackBoard->monsterId)) {
        e->blackBoard->hp = 0;
        e->OnDeath(nullptr, false);
        continue;
      }
      auto* birth =
          e->control && e->control->fsm ? dynamic_cast<BossBirthState*>(e->control->fsm->CurrentState()) : nullptr;
      if (birth && birth->fTime >= at) {
        if (hurt >= 0) {
          // Worn down to that share of its health: the walking machine loses its cannons, the
          // flying machine changes phase.
          e->blackBoard->hp = static_cast<int>(static_cast<float>(e->blackBoard->maxhp) * hurt);
          e->OnHit();
          hurtAt = engine::Time::time();
          if (after > 0) return;
        }
        engine::Time::SetTimeScale(0.0001f);  // held here until the last frame is written
        frozen = true;
      }
    }
  });
  // What the last frame (the boss in view) cost to draw.
  std::printf("boss_screenshot: last frame %d scene draw calls, %d triangles\n", report.lastSceneDrawCalls,
              report.lastTriangles);
  return code;
}
