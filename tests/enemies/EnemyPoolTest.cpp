// Pools are made at level set-up for the level's monsters, with their enemies built (class,
// state machine, weapons) before the first hand-out; a hand-out only binds the wave's record.

#include <algorithm>

#include "ai/AIControl.h"
#include "engine/core/GameObject.h"
#include "player/ResourceCache.h"
#include "tables/CsvUtils.h"
#include "tests/enemies/EnemyFixture.h"

namespace enemy_test {
namespace {

using _Scripts::CsvDataUtil::CsvUtils;

class Pools : public EnemyFixture {};

bool InLevel(const GameManager& gm, int baseId) {
  for (const WaveData& wave : gm.waveData)
    for (const EnemyData* entry : wave.enemyDatas)
      if (CsvUtils::GetMonsterInitId(entry->id) == baseId) return true;
  return false;
}

TEST_F(Pools, LevelSetUpPoolsTheLevelsMonstersWithTheirEnemiesAlreadyBuilt) {
  Boot(2);
  ASSERT_FALSE(gm->waveData.empty());
  for (const WaveData& wave : gm->waveData) {
    for (const EnemyData* entry : wave.enemyDatas) {
      SCOPED_TRACE(entry->id);
      ResourceCache* pool = manager->CacheFor(entry->id);
      ASSERT_NE(pool, nullptr);
      for (engine::GameObject* obj : pool->freeObjects()) {
        auto* enemy = obj->GetComponent<Enemy>();
        ASSERT_NE(enemy, nullptr);
        EXPECT_TRUE(enemy->isInit);
        ASSERT_NE(enemy->control, nullptr);
        ASSERT_NE(enemy->control->fsm, nullptr);
        EXPECT_FALSE(enemy->control->fsm->states().empty());
        // Built, not bound: the machine rests in Death, no wave record is held.
        EXPECT_EQ(enemy->control->fsm->CurrentStateID(), StateID::Death);
        EXPECT_EQ(enemy->enemyData, nullptr);
        EXPECT_FALSE(obj->activeSelf());
      }
    }
  }
  // A monster the level does not field has no pool until something asks for one.
  for (int id : {1001, 1101, 1201, 901}) {
    if (InLevel(*gm, id)) continue;
    EXPECT_EQ(manager->enemyCache.count(id), 0u) << id;
    Enemy* e = Spawn(id);
    ASSERT_NE(e, nullptr) << id;
    EXPECT_EQ(manager->enemyCache.count(id), 1u) << id;
    EXPECT_EQ(e->blackBoard->monsterId, id);
  }
}

// What a reset leaves behind, compared between lives of one object.
struct Life {
  FSMSystem* fsm;
  std::vector<FSMState*> states;
  StateID state;
  int hp, maxhp, monsterId, bulletId, aiIndex;
  bool isDeath, canShot, isFirstShot, registered;
  float pendingDelay;
};

Life Observe(const Enemy& e, const EnemyManager& manager) {
  Life l{};
  l.fsm = e.control->fsm.get();
  for (const auto& s : l.fsm->states()) l.states.push_back(s.get());
  l.state = l.fsm->CurrentStateID();
  const BlackBoard& bb = *e.blackBoard;
  l.hp = bb.hp;
  l.maxhp = bb.maxhp;
  l.monsterId = bb.monsterId;
  l.bulletId = bb.bulletId;
  l.aiIndex = bb.aiIndex;
  l.isDeath = bb.isDeath;
  l.canShot = bb.canShot;
  l.isFirstShot = bb.isFirstShot;
  l.registered = std::count(manager.enemyList.begin(), manager.enemyList.end(), &e) == 1;
  l.pendingDelay = e.control->fTime;
  return l;
}

void ExpectSameLife(const Life& fresh, const Life& again) {
  EXPECT_EQ(again.fsm, fresh.fsm);  // the same machine and states: nothing rebuilt
  EXPECT_EQ(again.states, fresh.states);
  EXPECT_EQ(again.state, fresh.state);
  EXPECT_EQ(again.hp, fresh.hp);
  EXPECT_EQ(again.maxhp, fresh.maxhp);
  EXPECT_EQ(again.monsterId, fresh.monsterId);
  EXPECT_EQ(again.bulletId, fresh.bulletId);
  EXPECT_EQ(again.aiIndex, fresh.aiIndex);
  EXPECT_EQ(again.isDeath, fresh.isDeath);
  EXPECT_EQ(again.canShot, fresh.canShot);
  EXPECT_EQ(again.isFirstShot, fresh.isFirstShot);
  EXPECT_EQ(again.registered, fresh.registered);
  EXPECT_EQ(again.pendingDelay <= 0, fresh.pendingDelay <= 0);
}

TEST_F(Pools, AnEnemyResetTwiceReusesItsMachineAndStartsLikeAFreshOne) {
  Boot(2);
  for (int id : {101, 201, 601}) {
    SCOPED_TRACE(id);
    Enemy* e = Spawn(id);
    ASSERT_NE(e, nullptr);
    const Life fresh = Observe(*e, *manager);
    EXPECT_FALSE(fresh.isDeath);
    EXPECT_TRUE(fresh.registered);
    engine::GameObject* obj = &e->gameObject();
    for (int life = 2; life <= 3; ++life) {
      SCOPED_TRACE(life);
      // Shot, lying dead, then back in the pool.
      e->blackBoard->hp = 1;
      e->OnProjectileHit(Player401(), false);
      ASSERT_TRUE(e->blackBoard->isDeath);
      StepSeconds(2.1f);
      ResourceCache* pool = manager->CacheFor(id);
      ASSERT_EQ(std::count(pool->freeObjects().begin(), pool->freeObjects().end(), obj), 1);
      // Hand out until this object comes round again.
      Enemy* again = nullptr;
      for (int i = 0; i < 12 && again != e; ++i) again = Spawn(id);
      ASSERT_EQ(again, e);
      ExpectSameLife(fresh, Observe(*e, *manager));
      std::vector<Enemy*> classes;
      obj->GetComponents(classes);
      EXPECT_EQ(classes.size(), 1u);
      std::vector<AIControl*> controls;
      obj->GetComponents(controls);
      EXPECT_EQ(controls.size(), 1u);
      // Everyone else goes back, so the next round finds the pool as before.
      for (Enemy* other : std::vector<Enemy*>(manager->enemyList))
        if (other != e) other->ReturnObj();
    }
  }
}

}  // namespace
}  // namespace enemy_test
