#pragma once
// The shipped game scene booted headless on a chosen level (scripted host, in-memory store,
// fixed frame), with helpers to hand out enemies from the real pools, fire projectiles at
// them and record what they ask of the HUD.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "enemies/Enemy.h"
#include "enemies/EnemyHud.h"
#include "enemies/EnemyManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "host/Platform.h"
#include "host/QualityManager.h"
#include "host/ScriptedHost.h"
#include "level/EnemyData.h"
#include "level/GameManager.h"
#include "level/ModeStateHooks.h"
#include "level/ModeStateManager.h"
#include "progress/LocalDataManager.h"
#include "tables/CsvUtils.h"
#include "util/HelpUtil.h"
#include "weapons/Projectile.h"

#include "app/GameTypes.h"
#include "tests/support/GameSceneFixture.h"

namespace enemy_test {

class EnemyFixture : public game_test::GameSceneFixture {
 protected:
  // Loads the game scene with `level` saved and runs its first frame.
  GameManager& Boot(int level = 2) {
    LocalDataManager::SetLocalData(LocalDataType::Level, level);
    EXPECT_TRUE(world.Service<engine::SceneManager>().LoadScene(1));
    world.Step(kFrame);
    gm = GameManager::Instance;
    EXPECT_NE(gm, nullptr);
    EXPECT_FALSE(gm->setUpFailed());
    manager = gm->enemyManager;
    RecordHud();
    return *gm;
  }

  void RecordHud() {
    EnemyHud& hud = EnemyHud::Of(world);
    hud.showDamage = [this](int damage, bool head) { shownDamage.emplace_back(damage, head); };
    hud.showHeadShot = [this] { ++headShotBanners; };
    hud.showKey = [this](const engine::Vector3&, int count) { keysShown.push_back(count); };
  }

  // A spawn record of its own, as a wave template holds them.
  EnemyData* Entry(int id, int aiIndex1 = 1, int aiIndex2 = 4, int time = 0) {
    engine::GameObject* o = world.CreateObject("entry" + std::to_string(entries_.size()));
    o->SetActive(false);
    auto* e = o->AddComponent<EnemyData>();
    e->id = id;
    e->aiIndex1 = aiIndex1;
    e->aiIndex2 = aiIndex2;
    e->time = time;
    entries_.push_back(e);
    return e;
  }

  Enemy* Spawn(int id, const engine::Vector3& pos = {0, 0, 20}) {
    engine::GameObject* obj = manager->Get(Entry(id), pos);
    EXPECT_NE(obj, nullptr) << id;
    return obj ? obj->GetComponent<Enemy>() : nullptr;
  }

  // A projectile of the given kind carrying a bullet row.
  Projectile* Bullet(E_ProjectileType kind = E_ProjectileType::Bullet101, int bulletId = 1101) {
    engine::GameObject* o = world.CreateObject("projectile");
    auto* p = o->AddComponent<Projectile>();
    p->SetProjectileType(kind);
    p->BulletId = bulletId;
    return p;
  }
  Projectile* Player401() { return Bullet(static_cast<E_ProjectileType>(401), 1401); }  // 450 a hit
  Projectile* Blast() { return Bullet(E_ProjectileType::Explorer, -1); }                // 300 a hit

  void StepSeconds(float seconds) { world.StepFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

  GameManager* gm = nullptr;
  EnemyManager* manager = nullptr;
  std::vector<std::pair<int, bool>> shownDamage;
  int headShotBanners = 0;
  std::vector<int> keysShown;

 private:
  std::vector<EnemyData*> entries_;
};

}  // namespace enemy_test
