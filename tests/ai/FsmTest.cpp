// The state machine's rules: how states are added, how transitions run, and the ids the
// factory and MakeFSM work with.

#include <gtest/gtest.h>

#include <map>

#include "ai/AiTarget.h"
#include "ai/StateFactory.h"
#include "engine/core/Log.h"
#include "tests/ai/FsmSupport.h"
#include "util/HelpUtil.h"

namespace ai_test {
namespace {

using Fsm = FsmFixture;

// AddState sets the first state directly instead of running a transition, so its entering work has
// not been done. Code that depends on that work, such as the facing set on entry, has to
// transition to the state explicitly.
TEST_F(Fsm, FirstStateBecomesCurrentWithoutBeingEnteredLaterOnesDoNotChangeIt) {
  EXPECT_EQ(fsm().CurrentStateID(), StateID::NullStateID);
  EXPECT_EQ(fsm().CurrentState(), nullptr);
  JournalState* death = Add(StateID::Death);
  Add(StateID::NewMove);
  EXPECT_EQ(fsm().CurrentState(), death);
  EXPECT_EQ(fsm().CurrentStateID(), StateID::Death);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(fsm().states().size(), 2u);
}

TEST_F(Fsm, NullAndDuplicateStatesAreRefusedWithTheirErrorLines) {
  // Collects what is logged from here on, so it has to exist before the calls whose lines are
  // checked.
  engine::LogCapture log;
  fsm().AddState(nullptr);
  EXPECT_TRUE(fsm().states().empty());
  JournalState* first = Add(StateID::Attack);
  Add(StateID::Attack);
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
  EXPECT_EQ(log.lines()[0].text, "FSM ERROR: Null reference is not allowed");
  EXPECT_EQ(log.lines()[1].level, engine::LogLevel::Error);
  EXPECT_EQ(log.lines()[1].text, "FSM ERROR: Impossible to add state Attack because state has already been added");
  ASSERT_EQ(fsm().states().size(), 1u);
  // The machine keeps the object added first; the second Attack does not replace it.
  EXPECT_EQ(fsm().states()[0].get(), first);
}

TEST_F(Fsm, TransitionLeavesThenEntersIncludingATransitionToTheCurrentState) {
  Add(StateID::Death);
  JournalState* move = Add(StateID::NewMove);
  fsm().PerformTransition(StateID::NewMove);
  fsm().PerformTransition(StateID::NewMove);
  // Death leaves without ever having entered, because it became current by being added first. The
  // second transition is not skipped as a no-op: NewMove leaves and enters again.
  EXPECT_EQ(journal, (Journal{"Death.leave", "NewMove.enter", "NewMove.leave", "NewMove.enter"}));
  EXPECT_EQ(fsm().CurrentState(), move);
}

TEST_F(Fsm, TransitionToAMissingIdChangesOnlyTheIdSilently) {
  JournalState* death = Add(StateID::Death);
  engine::LogCapture log;
  // The id is stored even though no state carries it, so CurrentStateID and CurrentState disagree
  // afterwards. Code that needs to know what is really running must ask for the state, not the id.
  fsm().PerformTransition(StateID::DogBirth);
  EXPECT_EQ(fsm().CurrentStateID(), StateID::DogBirth);
  EXPECT_EQ(fsm().CurrentState(), death);
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(log.lines().empty());
  // The old state keeps running.
  world.Step(0.02f);
  EXPECT_EQ(journal, (Journal{"Death.reason", "Death.act"}));
}

TEST_F(Fsm, FactoryLogsTheValueOfIdsWithoutAClass) {
  // StateIDName has no name for 26, and -3 lies below zero, so the factory has to cope with values
  // cast from outside the enum. It logs the plain number, not a name, and returns null.
  for (int value : {0, 26, -3}) {
    engine::LogCapture log;
    EXPECT_EQ(StateFactory::Cretate(static_cast<StateID>(value), nullptr), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(log.lines()[0].text, std::to_string(value));
  }
}

TEST(StateIDs, NamesAreTheMembers) {
  EXPECT_EQ(StateIDName(StateID::NullStateID), "NullStateID");
  // The text follows the enumerator's exact spelling. Error lines and the test journal are built
  // from these names, so renaming a member changes both.
  EXPECT_EQ(StateIDName(StateID::CarIdel), "CarIdel");
  EXPECT_EQ(StateIDName(StateID::PointMoveInSky), "PointMoveInSky");
  EXPECT_EQ(StateIDName(StateID::DogBirth), "DogBirth");
  EXPECT_EQ(StateIDName(static_cast<StateID>(26)), "");
}

// --- the state sets of MakeFSM ---

class StateSets : public ::testing::Test {
 protected:
  // Supplies the AI types from a fixed map. An id that is not listed, such as 501 or 1001, reports
  // 0.
  void SetUp() override {
    HelpUtil::SetMonsterAITypeLookup([](int id) {
      static const std::map<int, int> aiType{{101, 1}, {141, 1}, {131, 3}, {201, 1}, {211, 2},
                                             {221, 3}, {301, 1}, {411, 2}, {441, 2}, {401, 1}};
      auto it = aiType.find(id);
      return it == aiType.end() ? 0 : it->second;
    });
  }
  // The lookup is static and outlives the fixture, so it is emptied here to keep later tests from
  // seeing these types.
  void TearDown() override { HelpUtil::SetMonsterAITypeLookup({}); }
};

// Copies the list into a vector, so it can be compared with the expected vectors whatever
// container StateIdsFor returns.
std::vector<StateID> Ids(int type, int monsterId) {
  auto list = AIControl::StateIdsFor(type, monsterId);
  return {list.begin(), list.end()};
}

TEST_F(StateSets, EachEnemyKindGetsItsStatesAfterDeath) {
  using S = StateID;
  const std::vector<S> common{S::Death, S::SpawnMove, S::NewAttack, S::NewIdle, S::NewMove};
  struct Case {
    int type, monsterId;
    std::vector<S> ids;
  };
  // Three things pick the set: the enemy type, the AI type looked up for the monster id, and in
  // one case the id itself. Ids 101 and 141 share type 1 and AI type 1, yet 141 also gets Escape.
  // AI type 3 gives Square for types 1 and 2, while AI type 2 gives the Attack and SniperIdle pair
  // for types 2 and 4 but not for type 1. Types 0 and 13 lie outside the known range and get Death
  // alone.
  const Case cases[] = {
      {1, 101, common},
      {1, 141, {S::Death, S::Escape, S::SpawnMove, S::NewAttack, S::NewIdle, S::NewMove}},
      {1, 131, {S::Death, S::Square}},
      {3, 301, common},
      {2, 201, common},
      {2, 211, {S::Death, S::Attack, S::SniperIdle}},
      {2, 221, {S::Death, S::Square}},
      {4, 401, common},
      {4, 411, {S::Death, S::Attack, S::SniperIdle}},
      {4, 441, {S::Death, S::Attack, S::SniperIdle}},
      // A soldier whose record is new AI still gets the common set: only snipers and rocket men stand.
      {1, 211, common},
      {5, 501, {S::Death, S::Jeep}},
      {6, 601, {S::Death, S::CarMove, S::CarIdel}},
      {7, 701, {S::Death, S::CarGun}},
      {8, 801, {S::Death, S::CopterMove, S::CarIdel}},
      {9, 901, {S::Death, S::CopterGun}},
      {10, 1001, {S::Death, S::BossBirth, S::PointMove, S::BossIdle, S::Boss0}},
      {10, 1002, {S::Death, S::BossBirth, S::PointMove, S::BossIdle, S::Boss0}},
      {11, 1101, {S::Death, S::BossBirth, S::PointMove, S::BossIdle, S::Boss1, S::FakeDeath}},
      {12, 1201, {S::Death, S::BossBirth, S::PointMoveInSky, S::BossIdle, S::Boss2, S::Boss2Step}},
      {0, 100, {S::Death}},
      {13, 100, {S::Death}},
  };
  for (const Case& c : cases) EXPECT_EQ(Ids(c.type, c.monsterId), c.ids) << "type " << c.type << " id " << c.monsterId;
}

TEST_F(StateSets, DogBirthIsInNoSet) {
  // Runs from one below the known types to one above. The ids cover AI types 1, 2 and 3 as well as
  // unlisted ids, which report 0.
  for (int type = 0; type <= 13; ++type)
    for (int id : {101, 141, 131, 211, 1001, 1002}) {
      auto ids = Ids(type, id);
      EXPECT_EQ(std::count(ids.begin(), ids.end(), StateID::DogBirth), 0);
    }
}

TEST_F(StateSets, MakeFsmAsksTheFactoryForEachIdInOrder) {
  engine::World world;
  struct Case {
    int type, monsterId;
    std::vector<StateID> held;       // ids with a state class, in the order added
    std::vector<std::string> infos;  // ids without one, as the factory logs them
  };
  const Case cases[] = {
      {8, 801, {StateID::Death, StateID::CopterMove, StateID::CarIdel}, {}},
      {6, 601, {StateID::Death, StateID::CarMove, StateID::CarIdel}, {}},
      {10, 1001, {StateID::Death, StateID::BossBirth, StateID::PointMove, StateID::BossIdle, StateID::Boss0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type));
    auto* control = world.CreateObject("enemy")->AddComponent<AIControl>();
    // Opened after the enemy is built, so the lines counted below come from MakeFSM alone. A new
    // capture per case keeps the counts apart.
    engine::LogCapture log;
    control->MakeFSM(nullptr, c.type, c.monsterId);
    ASSERT_NE(control->fsm, nullptr);
    std::vector<StateID> held;
    for (const auto& s : control->fsm->states()) held.push_back(s->ID());
    EXPECT_EQ(held, c.held);
    // Each id without a state class is logged by the factory and refused by AddState.
    std::vector<std::string> infos;
    // The factory's lines are Info and AddState's refusals are Error, so the level separates the
    // two when an id has no class.
    for (const auto& line : log.lines())
      if (line.level == engine::LogLevel::Info) infos.push_back(line.text);
    EXPECT_EQ(infos, c.infos);
    EXPECT_EQ(log.Count("FSM ERROR: Null reference is not allowed"), static_cast<int>(c.infos.size()));
  }
}

// --- facing ---

TEST_F(Fsm, EnteringAStateFacesTheFlattenedDirectionToTheLookPoint) {
  enemyObject->transform().SetPosition({1, 0, 1});
  AiTarget::Of(world).SetLookPoint({4, 10, 5});
  Add(StateID::Death);
  JournalState* idle = Add(StateID::NewIdle);
  fsm().PerformTransition(StateID::NewIdle);
  // The offset from (1, 0, 1) to (4, 10, 5) is (3, 10, 4), with length about 11.18. dir therefore
  // keeps x = 0.268 and z = 0.358, and is shorter than 1 once its height is dropped.
  const engine::Vector3 d = engine::math::Normalized(engine::Vector3{3, 10, 4});
  EXPECT_NEAR(idle->dir.x, d.x, 1e-5f);
  EXPECT_EQ(idle->dir.y, 0.0f);
  EXPECT_NEAR(idle->dir.z, d.z, 1e-5f);  // not normalised again after dropping the height
  // The rotation uses the direction on the ground, where (3, 4) has length 5. Its forward is thus
  // a full unit, (0.6, 0.8), although dir is shorter.
  const engine::Vector3 facing = idle->rot * engine::math::kForward;
  EXPECT_NEAR(facing.x, 0.6f, 1e-5f);
  EXPECT_NEAR(facing.z, 0.8f, 1e-5f);
}

TEST_F(Fsm, TheLookPointIsReadLiveFromWhatTheTargetTracks) {
  engine::Vector3 playerLook{0, 1.5f, -5};
  AiTarget::Of(world).TrackLookPoint(&playerLook);
  JournalState* s = Add(StateID::NewIdle);
  // Changed after tracking began and without telling the target. InitRot must now turn from the
  // old point on -z to the new one on +x.
  playerLook = {5, 1.5f, 0};
  s->InitRot();
  EXPECT_NEAR((s->rot * engine::math::kForward).x, 1.0f, 1e-5f);
  // The target holds the address of a local variable, so it has to let go before playerLook goes
  // out of scope.
  AiTarget::Of(world).TrackLookPoint(nullptr);
}

TEST_F(Fsm, LookAtTargetTurnsOnlyBeyondFiveDegreesAndSnapsAtLongFrames) {
  JournalState* s = Add(StateID::NewIdle);
  engine::Transform& t = enemyObject->transform();
  struct Case {
    float startYaw, dt, expectedYaw;
  };
  // rot faces yaw 0; the blend factor is 100 x frame time, at most 1.
  const Case cases[] = {{4.9f, 0.02f, 4.9f}, {30, 0.02f, 0}, {30, 0.01f, 0}, {30, 0.005f, 15}};
  // A yaw of 4.9 is inside the five degrees and stays. Frames of 0.02 s and 0.01 s give factors 2
  // (cut to 1) and 1, which both land on yaw 0. A frame of 0.005 s gives 0.5, so 30 degrees
  // becomes 15.
  for (const Case& c : cases) {
    s->rot = engine::Quaternion{1, 0, 0, 0};
    t.SetRotation(engine::math::Euler(0, c.startYaw, 0));
    // LookAtTarget is called directly, outside a world step, so the frame time it reads has to be
    // set by hand.
    world.time().deltaTime = c.dt;
    s->LookAtTarget();
    EXPECT_NEAR(engine::math::Angle(t.rotation(), s->rot), c.expectedYaw, 0.05f) << c.startYaw << " at " << c.dt;
  }
}

}  // namespace
}  // namespace ai_test
