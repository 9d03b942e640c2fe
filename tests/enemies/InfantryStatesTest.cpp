// Foot soldiers' states on the shipped game scene: the walk to shared attack points, the
// waits of the AI rows and the common-AI cycle, the drop-off walk and the flying boss's
// move (their last step never passing the target), and square AI's walk-then-shoot.

#include <algorithm>

#include "ai/NewIdleState.h"
#include "ai/NewMoveState.h"
#include "ai/PointMoveInSkyState.h"
#include "ai/SpawnMoveState.h"
#include "ai/SquareState.h"
#include "engine/anim/Animator.h"
#include "tests/enemies/InfantryFixture.h"

namespace enemy_test {
namespace {

using engine::Vector3;

class InfantryStates : public InfantryFixture {
 protected:
  // Steps until the enemy leaves `state`; the seconds it stayed.
  float TimeIn(Enemy* e, StateID state, float maxSeconds = 30) {
    float t = 0;
    while (State(e) == state && t < maxSeconds) {
      world.Step(kFrame);
      t += kFrame;
    }
    return t;
  }
};

TEST_F(InfantryStates, AFreePresetPointIsTakenAndASecondSoldierPicksAnotherFreePoint) {
  BootFight();
  ASSERT_GE(AttackPoints(), 3);
  Enemy* first = SpawnRecord(Record(101, 2));
  Enemy* second = SpawnRecord(Record(101, 2), {2, 0, 20});
  EXPECT_EQ(State(first), StateID::NewMove);
  EXPECT_EQ(first->blackBoard->moveIndex, 2);
  EXPECT_EQ(first->blackBoard->preIndex, 2);
  EXPECT_NE(second->blackBoard->moveIndex, 2);
  int taken = 0;
  for (bool f : gm->pointFlag) taken += f ? 1 : 0;
  EXPECT_EQ(taken, 2);
  EXPECT_TRUE(gm->pointFlag[2]);
  EXPECT_TRUE(gm->pointFlag[second->blackBoard->moveIndex]);
  // Each walks to his own point, runs there and idles on arrival.
  const Vector3 goal = AttackPointAt(2);
  EXPECT_NEAR(glm::distance(first->agent->destination(), goal), 0, 0.5f);
  EXPECT_EQ(first->animator->currentStateName(), "run");
  ASSERT_GE(RunUntil(first, StateID::NewIdle), 0);
  EXPECT_LT(glm::distance(first->transform().position(), goal), NewMoveState::kArriveDistance);
  EXPECT_FALSE(first->agent->enabled());
}

TEST_F(InfantryStates, AWalkToANewPointGivesUpTheOldOneAndADeathGivesUpTheHeldOne) {
  BootFight();
  Enemy* e = SpawnRecord(Record(101, 1, {}, 4));  // AI type 2: moves on every other round
  ASSERT_GE(RunUntil(e, StateID::NewIdle), 0);
  ASSERT_GE(RunUntil(e, StateID::NewAttack), 0);
  ASSERT_GE(RunUntil(e, StateID::NewIdle), 0);
  ASSERT_GE(RunUntil(e, StateID::NewMove), 0);
  const int now = e->blackBoard->moveIndex;
  EXPECT_NE(now, 1);
  EXPECT_FALSE(gm->pointFlag[1]);
  EXPECT_TRUE(gm->pointFlag[now]);
  ASSERT_GE(RunUntil(e, StateID::NewIdle), 0);
  for (int i = 0; i < 10 && !e->blackBoard->isDeath; ++i) e->OnProjectileHit(Player401(), false);
  EXPECT_FALSE(gm->pointFlag[now]);
}

TEST_F(InfantryStates, TheFirstWaitIsTheFirstStandbyWhateverTheTypeAndLaterWaitsFollowTheType) {
  BootFight();
  struct Case {
    int ai;
    float first;       // standbyTime1
    StateID after;     // what the first wait leads to
    float second;      // the wait after the first attack
    StateID afterTwo;  // and what it leads to
  };
  const Case cases[] = {
      {1, 2.5f, StateID::NewAttack, 3.0f, StateID::NewAttack},  // hold: standbyTime2, attack again
      {4, 2.2f, StateID::NewAttack, 2.8f, StateID::NewMove},    // mobile: standbyTime2, then move
      {7, 2.0f, StateID::NewAttack, 3.0f, StateID::NewMove},    // flanker: standbyTime3, then move
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("AI row " + std::to_string(c.ai));
    gm->ResetPointFlag(0);
    Enemy* e = SpawnRecord(Record(101, 0, {}, c.ai));
    ASSERT_GE(RunUntil(e, StateID::NewIdle), 0);
    EXPECT_NEAR(TimeIn(e, StateID::NewIdle), c.first, 2 * kFrame);
    EXPECT_EQ(State(e), c.after);
    ASSERT_GE(RunUntil(e, StateID::NewIdle), 0);
    EXPECT_NEAR(TimeIn(e, StateID::NewIdle), c.second, 2 * kFrame);
    EXPECT_EQ(State(e), c.afterTwo);
    e->ReturnObj();
  }
}

TEST_F(InfantryStates, AMobileSoldierAttacksAndMovesOnInTurn) {
  BootFight();
  Enemy* e = SpawnRecord(Record(101, 0, {}, 4));
  const std::vector<StateID> trace = Trace(e, 40);
  const std::vector<StateID> cycle{StateID::NewMove, StateID::NewIdle, StateID::NewAttack, StateID::NewIdle,
                                   StateID::NewMove, StateID::NewIdle, StateID::NewAttack, StateID::NewIdle,
                                   StateID::NewMove, StateID::NewIdle};
  ASSERT_GE(trace.size(), cycle.size());
  EXPECT_EQ(std::vector<StateID>(trace.begin(), trace.begin() + static_cast<long>(cycle.size())), cycle);
}

TEST_F(InfantryStates, IdlersStopCountingWhileThePlayerIsDownButAnAttackRunsToItsEnd) {
  BootFight();
  Enemy* idler = SpawnRecord(Record(101, 0, {}, 1));
  Enemy* attacker = SpawnRecord(Record(101, 1, {}, 1), {2, 0, 20});
  ASSERT_GE(RunUntil(idler, StateID::NewIdle), 0);
  ASSERT_GE(RunUntil(attacker, StateID::NewIdle), 0);
  ASSERT_EQ(State(idler), StateID::NewIdle);
  attacker->control->SetTransition(StateID::NewAttack);
  auto* idle = dynamic_cast<NewIdleState*>(idler->control->fsm->CurrentState());
  ASSERT_NE(idle, nullptr);
  gm->isGameStart = false;  // as while the player is dead
  const float waited = idle->idleTime;
  StepSeconds(10);
  EXPECT_EQ(State(idler), StateID::NewIdle);
  EXPECT_FLOAT_EQ(idle->idleTime, waited);
  EXPECT_EQ(State(attacker), StateID::NewIdle);  // its attack went on to the end
  gm->isGameStart = true;
  StepSeconds(1);
  EXPECT_GT(idle->idleTime, waited);
}

TEST_F(InfantryStates, TheTutorialHoldsIdlersUntilItsFirstKill) {
  BootFight();
  Enemy* e = SpawnRecord(Record(101, 0, {}, 1));
  ASSERT_GE(RunUntil(e, StateID::NewIdle), 0);
  gm->isTutor = true;
  gm->isChangeAIIndex = false;
  StepSeconds(8);
  EXPECT_EQ(State(e), StateID::NewIdle);
  gm->isChangeAIIndex = true;
  StepSeconds(3);
  EXPECT_EQ(State(e), StateID::NewAttack);
}

TEST_F(InfantryStates, AnIdlerAtACoverPointCrouchesAndOneInTheOpenStands) {
  BootFight();
  const auto& cover = gm->sceneData[0].IsCover;
  const auto it = std::find(cover.begin(), cover.end(), true);
  const auto open = std::find(cover.begin(), cover.end(), false);
  if (it == cover.end() || open == cover.end()) GTEST_SKIP() << "the segment lacks a cover or an open point";
  Enemy* hidden = SpawnRecord(Record(101, static_cast<int>(it - cover.begin())));
  Enemy* standing = SpawnRecord(Record(101, static_cast<int>(open - cover.begin())), {2, 0, 20});
  ASSERT_GE(RunUntil(hidden, StateID::NewIdle), 0);
  ASSERT_GE(RunUntil(standing, StateID::NewIdle), 0);
  EXPECT_TRUE(hidden->blackBoard->isCover);
  EXPECT_EQ(hidden->animator->currentStateName(), "hiding");
  EXPECT_FALSE(standing->blackBoard->isCover);
  EXPECT_EQ(standing->animator->currentStateName(), "stand");
}

// --- straight moves: the last step lands on the target ---

TEST_F(InfantryStates, ADropOffWalksStraightToItsDropPointAndALongFrameLandsOnIt) {
  BootFight();
  struct Case {
    const char* name;
    Vector3 drop;
    float timeScale;
    int frames;  // frames the walk takes
  };
  // A frame is at most 0.1 s; a raised time scale makes the step longer than the walk
  // (6 m for 3 m at scale 10): unclamped the soldier would swing 3 m past and back for ever.
  const Case cases[] = {
      {"ordinary frames", {3, 0, 24}, 1, 8},  // 5 m at 0.6 m a frame, within 0.4
      {"a step longer than the walk", {3, 0, 20}, 10, 1},
      {"steps past twice the arrival radius", {0, 0, 23}, 6, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.time().timeScale = c.timeScale;
    manager->EnemySpwan(Record(101, 0), {0, 0, 20}, engine::Quaternion{1, 0, 0, 0}, c.drop, true);
    Enemy* e = manager->enemyList.back();
    ASSERT_EQ(State(e), StateID::SpawnMove);
    EXPECT_EQ(e->animator->currentStateName(), "run");
    EXPECT_FALSE(e->agent->enabled());
    int frames = 0;
    while (State(e) == StateID::SpawnMove && frames < 100) {
      world.Step(0.1f);
      ++frames;
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(State(e), StateID::NewMove);
    EXPECT_TRUE(e->agent->enabled());
    e->ReturnObj();
  }
  world.time().timeScale = 1;
}

TEST_F(InfantryStates, ADropOffFacesWhereHeWalks) {
  BootFight();
  manager->EnemySpwan(Record(101, 0), {0, 0, 20}, engine::Quaternion{1, 0, 0, 0}, {4, 0, 20}, true);
  Enemy* e = manager->enemyList.back();
  world.Step(kFrame);
  EXPECT_NEAR(e->transform().forward().x, 1, 1e-3f);
  EXPECT_NEAR(e->transform().position().y, 0, 1e-4f);
}

TEST_F(InfantryStates, OneLetDownFromAHelicopterSlidesWithHisGunPutAway) {
  BootFight();
  manager->EnemySpwan(Record(101, 0), {0, 8, 20}, engine::Quaternion{1, 0, 0, 0}, {0, 0, 20}, true);
  Enemy* e = manager->enemyList.back();
  auto* move = dynamic_cast<SpawnMoveState*>(e->control->fsm->CurrentState());
  ASSERT_NE(move, nullptr);
  EXPECT_TRUE(move->isFly);
  EXPECT_EQ(e->animator->currentStateName(), "shengjiang");
  ASSERT_NE(move->gunObj, nullptr);
  EXPECT_FALSE(move->gunObj->activeSelf());
  StepSeconds(0.5f);
  EXPECT_NEAR(e->transform().position().y, 8 - 6 * 0.5f, 0.15f);
  ASSERT_GE(RunUntil(e, StateID::NewMove, 5), 0);
  EXPECT_TRUE(move->gunObj->activeSelf());
}

TEST_F(InfantryStates, TheFlyingBossWithOnePointKeepsFlyingBackToItAndLandsOnItInALongFrame) {
  BootFight();
  EnemyData* record = Record(1201, 0, {{0, 6, -10}});
  Enemy* boss = SpawnRecord(record, {0, 6, 40});
  ASSERT_NE(boss, nullptr);
  const Vector3 point = WorldPoint(record, 0);
  boss->control->fsm->PerformTransition(StateID::PointMoveInSky);
  auto* sky = dynamic_cast<PointMoveInSkyState*>(boss->control->fsm->CurrentState());
  ASSERT_NE(sky, nullptr);
  EXPECT_EQ(sky->preRd, 0);
  EXPECT_EQ(sky->aimPoint, point);
  // A frame in which the full step is 1.5 times the way left (a fast time scale): unclamped
  // it would end half the way past the point, far outside the arrival radius, and swing
  // back and forth from then on.
  const float way = glm::distance(boss->transform().position(), point);
  ASSERT_GT(way, 4 * PointMoveInSkyState::kArriveDistance);
  // The fight is held for that frame, so the boss waits in its idle instead of passing
  // straight through it within the same long frame.
  gm->isGameStart = false;
  world.time().timeScale = 1.5f * way / (sky->speed * 0.1f);
  world.Step(0.1f);
  world.time().timeScale = 1;
  gm->isGameStart = true;
  EXPECT_NEAR(glm::distance(boss->transform().position(), point), 0, 1e-3f);
  EXPECT_EQ(boss->control->fsm->CurrentStateID(), StateID::BossIdle);
  // Asked again, it has only the one point to go to, even though it was the last one.
  boss->transform().SetPosition({5, 6, 30});
  boss->control->fsm->PerformTransition(StateID::PointMoveInSky);
  EXPECT_EQ(sky->preRd, 0);
  EXPECT_EQ(sky->aimPoint, point);
}

// --- square AI ---

TEST_F(InfantryStates, ASquareSoldierWaitsForTheFightThenWalksOnceAndFiresSingleShots) {
  BootFight();
  gm->isGameStart = false;
  EnemyData* record = Record(131, 0, {{2, 0, -4}});
  Enemy* e = SpawnRecord(record);
  ASSERT_EQ(State(e), StateID::Square);
  auto* square = dynamic_cast<SquareState*>(e->control->fsm->CurrentState());
  ASSERT_NE(square, nullptr);
  StepSeconds(1);
  EXPECT_FALSE(square->moveFlag);
  gm->isGameStart = true;
  world.Step(kFrame);
  EXPECT_TRUE(square->moveFlag);
  EXPECT_EQ(square->type, SquareState::E_State::Move);
  EXPECT_EQ(square->aimPoint, WorldPoint(record, 0));
  float t = 0;
  while (square->type == SquareState::E_State::Move && t < 10) {
    world.Step(kFrame);
    t += kFrame;
  }
  ASSERT_EQ(square->type, SquareState::E_State::Idle);
  // Monster 131 waits 2.5 s, winds up 0.8 s, shoots once and waits again.
  t = 0;
  while (square->type == SquareState::E_State::Idle && t < 10) {
    world.Step(kFrame);
    t += kFrame;
  }
  EXPECT_NEAR(t, 2.5f, 2 * kFrame);
  EXPECT_TRUE(e->blackBoard->isAttack);
  t = 0;
  while (square->type == SquareState::E_State::Attack && t < 10) {
    world.Step(kFrame);
    t += kFrame;
  }
  EXPECT_NEAR(t, 0.8f, 2 * kFrame);
  EXPECT_EQ(e->animator->currentStateName(), "shooting");
  EXPECT_FALSE(e->blackBoard->isAttack);
  EXPECT_EQ(square->type, SquareState::E_State::Idle);
}

}  // namespace
}  // namespace enemy_test
