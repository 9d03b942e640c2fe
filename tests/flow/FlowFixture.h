#pragma once
// The wave flow on the shipped game scene: plays a level by shooting every registered
// enemy, closing the supply dialog of a boss wave as the player would.

#include <functional>
#include <string>
#include <vector>

#include "level/GameMode.h"
#include "level/SpawnManager.h"
#include "level/StatusManager.h"
#include "level/SupplyManager.h"
#include "level/SupplyManagerHooks.h"
#include "tests/enemies/EnemyFixture.h"

namespace flow_test {

class FlowFixture : public enemy_test::EnemyFixture {
 protected:
  GameManager& BootWithHooks(int level) {
    GameManager& g = Boot(level);
    mode = g.modeManager;
    ModeStateHooks& hooks = ModeStateHooks::Of(world);
    hooks.setPlayer = [this](int wave) { segmentRuns.push_back(wave); };
    hooks.showResultDelay = [this] { ++results; };
    hooks.showLoseDelay = [this](std::function<void()> revive) { reviveAction = std::move(revive); };
    hooks.startShakeBoss = [this] { ++bossShakes; };
    // At each crate the player skips the supply dialog at once.
    SupplyManagerHooks::Of(world).showDialogSupply = [](SupplyManager& supply) { supply.CloseSupply(); };
    return g;
  }

  GameMode* game() const { return mode ? dynamic_cast<GameMode*>(mode->current) : nullptr; }

  // Kills every living registered enemy with one shot each.
  int KillAll() {
    int killed = 0;
    std::vector<Enemy*> live = manager->enemyList;
    for (Enemy* e : live) {
      for (int i = 0; i < 100 && !e->blackBoard->isDeath; ++i) e->OnProjectileHit(Player401(), false);
      ++killed;
    }
    return killed;
  }
  int Living() const {
    int n = 0;
    for (Enemy* e : manager->enemyList)
      if (!e->blackBoard->isDeath) ++n;
    return n;
  }

  // Plays until the level is won or lost (or the time runs out): every frame shoots what is
  // alive and closes the supply dialog a held boss wave waits for.
  bool PlayToEnd(float maxSeconds = 600) {
    for (int frame = 0; frame < static_cast<int>(maxSeconds / kFrame); ++frame) {
      if (game() && game()->isOver) return true;
      if (mode->isBoss && gm->isGenEnemy && Living() == 0 && !supplyClosed) {
        supplyClosed = true;
        mode->EndSupply();
      }
      KillAll();
      world.Step(kFrame);
    }
    return game() && game()->isOver;
  }

  // Flurry events sent with this title, as (name, value).
  std::vector<std::pair<std::string, std::string>> Events(const std::string& title) const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& call : host.CallsTo("flurryLogEventMap"))
      if (std::get<std::string>(call.args.at(0)) == title)
        out.emplace_back(std::get<std::string>(call.args.at(1)), std::get<std::string>(call.args.at(2)));
    return out;
  }

  ModeStateManager* mode = nullptr;
  std::vector<int> segmentRuns;
  int results = 0;
  int bossShakes = 0;
  bool supplyClosed = false;
  std::function<void()> reviveAction;
};

}  // namespace flow_test
