// The foot-soldier classes on the shipped game scene: which class each monster gets and the
// state it starts in, the escort's escape, each class's rule after an attack, the ragdoll
// falls, and soldiers dropped off by vehicles (reset once, walking on from their drop point).

#include <set>

#include "ai/SpawnMoveState.h"
#include "enemies/EnemySoldier.h"
#include "engine/physics/Rigidbody.h"
#include "player/Player.h"
#include "player/RagdollController.h"
#include "player/RagdollManager.h"
#include "player/ResourceCache.h"
#include "tables/GlobalCsv.h"
#include "tests/enemies/InfantryFixture.h"

namespace enemy_test {
namespace {

using _Scripts::CsvDataUtil::CsvUtils;
using engine::Vector3;

class Infantry : public InfantryFixture {};

TEST_F(Infantry, EachMonsterGetsItsClassAndStartsInItsEntryState) {
  BootFight();
  struct Case {
    int id;
    std::string cls;
    bool agent;
    StateID entry;
  };
  const Case cases[] = {
      {101, "EnemySoldier", true, StateID::NewMove},       {131, "EnemySquare", true, StateID::Square},
      {141, "EnemySoldier", true, StateID::NewMove},       {201, "EnemySniper", true, StateID::NewMove},
      {211, "EnemySniperNew", false, StateID::SniperIdle}, {221, "EnemySquare", true, StateID::Square},
      {301, "EnemyFire", true, StateID::NewMove},          {321, "EnemyFire", true, StateID::NewMove},
      {401, "EnemyRocket", true, StateID::NewMove},        {411, "EnemyRocketNew", false, StateID::SniperIdle},
      {441, "EnemyRocketNew", false, StateID::SniperIdle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Enemy* e = SpawnRecord(Record(c.id, 0, {{1, 0, -2}}));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(std::string(e->TypeName()), c.cls);
    EXPECT_EQ(e->agent != nullptr, c.agent);
    EXPECT_EQ(State(e), c.entry);
    e->ReturnObj();
  }
}

TEST_F(Infantry, NoFootSoldierOfTheTablesMissesAState) {
  BootFight();
  engine::LogCapture capture;
  int spawned = 0;
  for (int id : CsvUtils::GetMonsterKey()) {
    const auto* m = CsvUtils::GetMonster(id);
    if (!m || !IsInfantryType(m->type) || m->min != 1) continue;
    SCOPED_TRACE(id);
    Enemy* e = SpawnRecord(Record(id, 0, {{1, 0, -2}}));
    ASSERT_NE(e, nullptr);
    ++spawned;
    e->ReturnObj();
  }
  EXPECT_GT(spawned, 10);
  EXPECT_EQ(capture.Count("FSM ERROR: Null reference is not allowed"), 0);
  EXPECT_FALSE(capture.Contains("FSM ERROR"));
}

// --- the escort gunman ---

TEST_F(Infantry, TheEscortRunsOffBelowHalfHealthNeverDiesAndCountsAsKilledWhereHeEscapes) {
  BootFight();
  ASSERT_EQ(_Scripts::CsvDataUtil::GlobalCsv::Get().boss1_maxHP_AI, 50);
  EnemyData* record = Record(HelpUtil::Boss1ManIndex, 0, {{-6, 0, 4}});
  auto* escort = dynamic_cast<EnemySoldier*>(SpawnRecord(record));
  ASSERT_NE(escort, nullptr);
  EXPECT_TRUE(escort->isBoss);
  const int full = escort->blackBoard->maxhp;
  ASSERT_EQ(full, escort->blackBoard->hp);
  // 450 a hit: above half health his bar only goes down.
  int hits = 0;
  while (escort->HealthPercent() - 450.0f / static_cast<float>(full) >= 0.5f) {
    escort->OnProjectileHit(Player401(), false);
    ++hits;
    EXPECT_EQ(State(escort), StateID::NewMove);
  }
  EXPECT_GT(hits, 0);
  escort->OnProjectileHit(Player401(), false);  // the one that takes him below half
  EXPECT_LT(escort->HealthPercent(), 0.5f);
  EXPECT_EQ(State(escort), StateID::Escape);
  for (int i = 0; i < 10; ++i) escort->OnProjectileHit(Player401(), true);
  EXPECT_LT(escort->blackBoard->hp, 0);
  EXPECT_FALSE(escort->blackBoard->isDeath);
  EXPECT_EQ(State(escort), StateID::Escape);
  const int kills = gm->modeManager->killNum;
  const Vector3 exit = WorldPoint(record, 0);
  EXPECT_NEAR(glm::distance(escort->agent->destination(), exit), 0, 0.5f);
  float t = 0;
  while (escort->gameObject().activeSelf() && t < 20) {
    world.Step(kFrame);
    t += kFrame;
  }
  EXPECT_FALSE(escort->gameObject().activeSelf());
  EXPECT_TRUE(escort->isReturn);
  EXPECT_EQ(gm->modeManager->killNum, kills + 1);
  EXPECT_EQ(std::count(manager->enemyList.begin(), manager->enemyList.end(), escort), 0);
  StepSeconds(3);
  EXPECT_EQ(gm->modeManager->killNum, kills + 1);  // counted once
}

// --- what follows an attack ---

TEST_F(Infantry, EachClassGoesOnAfterAnAttackAsItsAIRowSays) {
  BootFight();
  struct Case {
    int id;
    int ai;
    StateID next;
  };
  const Case cases[] = {
      {101, 1, StateID::NewIdle},    {101, 4, StateID::NewIdle},  {101, 7, StateID::NewIdle},
      {101, 99, StateID::NewAttack},  // a row without a type keeps him in his attack
      {401, 7, StateID::NewMove},    {401, 1, StateID::NewIdle},  {401, 4, StateID::NewIdle},
      {201, 7, StateID::NewMove},    {201, 1, StateID::NewIdle},  {301, 7, StateID::NewIdle},
      {301, 1, StateID::NewIdle},    {301, 99, StateID::NewIdle},  // a flame-thrower always idles
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " on AI row " + std::to_string(c.ai));
    gm->ResetPointFlag(0);
    Enemy* e = SpawnRecord(Record(c.id, 0, {}, c.ai));
    e->control->SetTransition(StateID::NewAttack);
    e->LeaveAttack();
    EXPECT_EQ(State(e), c.next);
    EXPECT_TRUE(e->blackBoard->isAttackLeave);
    e->ReturnObj();
  }
}

TEST_F(Infantry, ANewAISniperIsBackInHisIdleAFifthOfASecondAfterHisAttack) {
  BootFight();
  for (int id : {211, 411}) {
    SCOPED_TRACE(id);
    Enemy* e = SpawnRecord(Record(id));
    e->control->SetTransition(StateID::Attack);
    e->LeaveAttack();
    EXPECT_EQ(State(e), StateID::Attack);
    StepSeconds(0.15f);
    EXPECT_EQ(State(e), StateID::Attack);
    StepSeconds(0.1f);
    EXPECT_EQ(State(e), StateID::SniperIdle);
    e->ReturnObj();
  }
}

// --- ragdolls ---

TEST_F(Infantry, StandStillSnipersAndRocketMenFallAsRagdollsThrownTowardsThePlayer) {
  BootFight();
  ASSERT_NE(gm->player, nullptr);
  ASSERT_NE(gm->player->modelObj, nullptr);
  for (int id : {211, 411}) {
    SCOPED_TRACE(id);
    Enemy* e = SpawnRecord(Record(id), {6, 0, 25});
    const Vector3 at = e->transform().position();
    const Vector3 towards = engine::math::Normalized(gm->player->modelObj->transform().position() - at);
    const int kills = gm->modeManager->killNum;
    for (int i = 0; i < 10 && !e->blackBoard->isDeath; ++i) e->OnProjectileHit(Player401(), false);
    ASSERT_TRUE(e->blackBoard->isDeath);
    EXPECT_FALSE(e->gameObject().activeSelf());  // swapped for the ragdoll at once
    // The ragdoll shown where he stood.
    RagdollController* shown = nullptr;
    for (auto& entry : gm->ragdollManager->ragdollCache)
      for (engine::GameObject* o : entry.second->itemsInScene())
        if (o->activeSelf()) shown = o->GetComponent<RagdollController>();
    ASSERT_NE(shown, nullptr);
    EXPECT_NEAR(glm::distance(shown->transform().position(), at), 0, 1e-3f);
    world.Step(kFrame);
    auto* body = shown->gameObject().GetComponentInChildren<engine::Rigidbody>(true);
    ASSERT_NE(body, nullptr);
    const Vector3 v = body->velocity();
    const Vector3 flatV{v.x, 0, v.z}, flatT{towards.x, 0, towards.z};
    EXPECT_GT(glm::dot(engine::math::Normalized(flatV), engine::math::Normalized(flatT)), 0.95f);
    // Killed and counted like anyone, and his object goes back while it stays hidden.
    StepSeconds(1.1f);
    EXPECT_EQ(gm->modeManager->killNum, kills + 1);
    StepSeconds(1.0f);
    EXPECT_TRUE(e->isReturn);
    StepSeconds(3);  // the ragdoll goes back by itself
  }
}

// --- drop-offs ---

TEST_F(Infantry, ADroppedOffSoldierIsResetOnceAndTakesNoPointBeforeHisDropPoint) {
  BootFight();
  // A first life, ended, so the pooled object carries timers, a blackboard and a bar of its own.
  Enemy* first = SpawnRecord(Record(101, 2));
  for (int i = 0; i < 10 && !first->blackBoard->isDeath; ++i) first->OnProjectileHit(Player401(), false);
  StepSeconds(0.5f);
  const size_t barsBefore = manager->hpCache->freeObjects().size();
  gm->ResetPointFlag(0);

  const int killsBefore = gm->modeManager->killNum;
  engine::GameObject* obj = &first->gameObject();
  obj->SetActive(true);
  first->SpawnEnemy(Record(101, 3), {2, 0, 22}, true);
  // One bar borrowed for this life (a second reset would take another and lose it).
  EXPECT_EQ(manager->hpCache->freeObjects().size(), barsBefore - 1);
  EXPECT_EQ(first->blackBoard->hp, Enemy::GetHp(first->blackBoard->monsterId));
  EXPECT_FALSE(first->blackBoard->isDeath);
  EXPECT_TRUE(first->blackBoard->isFirstShot);
  EXPECT_EQ(first->blackBoard->moveIndex, 3);
  EXPECT_TRUE(first->blackBoard->isCar);
  EXPECT_EQ(first->blackBoard->spawnPoint, Vector3(2, 0, 22));
  EXPECT_EQ(State(first), StateID::SpawnMove);
  for (bool f : gm->pointFlag) EXPECT_FALSE(f);  // his walk to a point has not begun
  // The last life's pending return and kill were cancelled with the reset.
  StepSeconds(2);
  EXPECT_TRUE(first->gameObject().activeSelf());
  EXPECT_FALSE(first->isReturn);
  EXPECT_EQ(gm->modeManager->killNum, killsBefore);
  EXPECT_TRUE(gm->pointFlag[3]);
}

TEST_F(Infantry, ADroppedOffSniperHeadsForThePointOfHisLastLifeAndASoldierForHisRecords) {
  BootFight();
  struct Case {
    int id;
    int expected;  // the point he walks to after his drop point
  };
  for (const Case& c : {Case{201, 1}, Case{101, 3}}) {
    SCOPED_TRACE(c.id);
    gm->ResetPointFlag(0);
    Enemy* e = SpawnRecord(Record(c.id, 1));
    ASSERT_GE(RunUntil(e, StateID::NewIdle), 0);
    EXPECT_EQ(e->blackBoard->moveIndex, 1);
    for (int i = 0; i < 10 && !e->blackBoard->isDeath; ++i) e->OnProjectileHit(Player401(), false);
    StepSeconds(2.1f);
    ASSERT_TRUE(e->isReturn);
    EXPECT_FALSE(gm->pointFlag[1]);  // given up as he died
    e->gameObject().SetActive(true);
    e->SpawnEnemy(Record(c.id, 3), e->transform().position() + Vector3{1, 0, 0}, true);
    ASSERT_GE(RunUntil(e, StateID::NewMove, 5), 0);
    EXPECT_EQ(e->blackBoard->moveIndex, c.expected);
    EXPECT_TRUE(gm->pointFlag[c.expected]);
    e->ReturnObj();
  }
}

}  // namespace
}  // namespace enemy_test
