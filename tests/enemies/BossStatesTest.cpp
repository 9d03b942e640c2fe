// The bosses' fighting rhythm: the pause before each attack, the first boss's pattern of gun,
// gun, charge, fire bottle, the dog's charged ball and gun string, the walking machine's
// rocket salvos from alternating pods, and the flying machine's bursts.

#include <algorithm>

#include "ai/Boss0State.h"
#include "ai/Boss1State.h"
#include "ai/BossIdleState.h"
#include "enemies/EnemyBoss0.h"
#include "enemies/EnemyBoss0Dog.h"
#include "enemies/EnemyBoss1.h"
#include "enemies/EnemyBoss2.h"
#include "tests/enemies/BossFixture.h"
#include "weapons/WeaponBossGrenade.h"
#include "weapons/WeaponBossRocket.h"

namespace enemy_test {
namespace {

using _Scripts::CsvDataUtil::CsvUtils;

// Adds look-ups into the data tables, so the wind-ups, burst lengths and bullet intervals below
// follow the records and only the fixed extra delays are written out as numbers.
class BossStates : public BossFixture {
 protected:
  // The record is dereferenced as it comes, so the boss's monster id must have a row in the
  // monster table.
  const _Scripts::CsvData::Monster& Row(const Enemy& e) { return *CsvUtils::GetMonster(e.blackBoard->monsterId); }
  float Interval(int bulletId) { return CsvUtils::GetBullet(bulletId)->interval; }
};

// Six entries cover the pattern of four and its first two steps again, which shows that it wraps
// round.
TEST_F(BossStates, TheFirstBossRunsGunGunChargeFireBottleFromTheEndOfEachEntrance) {
  BootArena(10);
  auto* boss = dynamic_cast<EnemyBoss0*>(Boss(1001));
  ASSERT_NE(boss, nullptr);
  auto* arm = dynamic_cast<WeaponBossGrenade*>(boss->weaponSp);
  ASSERT_NE(arm, nullptr);
  // Only the main gun is replaced. The second weapon stays the real one, because its type is read
  // below to tell the two throws apart.
  NotingGun* gun = NoteMain(*boss);
  // The throws go through the real arm; its type says which of the two it lobbed.
  enum Kind { Gun, Charge, Bottle };
  std::vector<Kind> seen;
  for (int k = 0; k < 6; ++k) {
    // NextEntry first waits for the boss to leave the state, so an attack still running from the
    // pass before is not counted twice. That lets a gun entry move on at once without waiting for
    // its end.
    ASSERT_TRUE(NextEntry(*boss, StateID::Boss0)) << k;
    auto* s = dynamic_cast<Boss0State*>(boss->control->fsm->CurrentState());
    ASSERT_NE(s, nullptr);
    if (!s->isGrenade) {
      seen.push_back(Gun);
      EXPECT_EQ(Anim(*boss), "stand");
      continue;
    }
    seen.push_back(arm->type == 0 ? Charge : Bottle);
    EXPECT_EQ(Anim(*boss), "touzhi");
    EXPECT_EQ(Active(boss->grenadeObj), arm->type == 0) << "the charge shows in his hand";
    EXPECT_EQ(Active(boss->fireObj), arm->type != 0) << "the bottle shows in his hand";
    // The throw leaves 1 s after the wind-up; the hand is empty afterwards.
    const float start = Now();
    // Taken before the throw runs, so a main gun shot during it would raise the count.
    const size_t shots = gun->times.size();
    // The end is read from the state's own flag and not from the state change, which comes a
    // little later.
    ASSERT_TRUE(StepUntil([&] { return s->isOver; }, 5));
    EXPECT_NEAR(Now() - start, Row(*boss).readyAttackTime + 1.0f, 0.05f);
    EXPECT_FALSE(Active(boss->grenadeObj) || Active(boss->fireObj));
    EXPECT_EQ(gun->times.size(), shots) << "a throw fires no gun";
  }
  EXPECT_EQ(seen, (std::vector<Kind>{Gun, Gun, Charge, Bottle, Gun, Gun}));
}

// Times are taken from the entry into the attack. With a wind-up of 1 s, an interval of 0.5 s and
// a burst of 2 s, the first shot would be due at 1.5 s, one interval after the wind-up, and the
// attack would be over at 3 s.
TEST_F(BossStates, TheFirstBossFiresHisBurstAtHisBulletIntervalAfterHisWindUpAndWalksOn) {
  BootArena(10);
  Enemy* boss = Boss(1001);
  ASSERT_NE(boss, nullptr);
  NotingGun* gun = NoteMain(*boss);
  ASSERT_TRUE(NextEntry(*boss, StateID::Boss0));
  const float start = Now();
  auto* s = dynamic_cast<Boss0State*>(boss->control->fsm->CurrentState());
  ASSERT_TRUE(StepUntil([&] { return s->isOver; }, 10));
  const float ready = Row(*boss).readyAttackTime, burst = static_cast<float>(Row(*boss).attackTypeParameter);
  const float interval = Interval(boss->blackBoard->bulletId);
  // The loop over the gaps below checks nothing with fewer than two shots.
  ASSERT_GE(gun->times.size(), 2u);
  EXPECT_NEAR(gun->times.front() - start, ready + interval, 0.05f);
  for (size_t i = 1; i < gun->times.size(); ++i) EXPECT_NEAR(gun->times[i] - gun->times[i - 1], interval, 0.02f);
  EXPECT_NEAR(Now() - start, ready + burst, 0.05f);
  EXPECT_EQ(Anim(*boss), "shooting");
  // The walk follows 0.2 s later.
  const float over = Now();
  // The state stays Boss0 for this short while after isOver is set, so the two ends are measured
  // apart.
  ASSERT_TRUE(StepUntil([&] { return State(*boss) != StateID::Boss0; }, 2));
  EXPECT_NEAR(Now() - over, 0.2f, 0.05f);
  EXPECT_EQ(State(*boss), StateID::PointMove);
}

TEST_F(BossStates, TheBossWaitsItsIdleTimeAndNotAtAllWhileTheFightIsHeld) {
  BootArena(10);
  Enemy* boss = Boss(1001);
  ASSERT_NE(boss, nullptr);
  ASSERT_TRUE(NextEntry(*boss, StateID::BossIdle));
  auto* idle = dynamic_cast<BossIdleState*>(boss->control->fsm->CurrentState());
  ASSERT_NE(idle, nullptr);
  const std::string anim = Anim(*boss);
  ASSERT_TRUE(anim == "stand02" || anim == "tiaoxin") << anim;
  // The idle animation decides the wait: "stand02" has a fixed 3.5 s, the other one takes the time
  // of the monster's row.
  EXPECT_FLOAT_EQ(idle->standbyTime, anim == "stand02" ? 3.5f : Row(*boss).standbyTime);
  // The hold begins right at the entry, with next to none of the wait used up. The full
  // standbyTime must therefore still pass once the fight goes on, which is why the clock is read
  // only after the flag is set again.
  gm->isGameStart = false;
  StepSeconds(10);
  EXPECT_EQ(State(*boss), StateID::BossIdle) << "held";
  gm->isGameStart = true;
  const float start = Now();
  ASSERT_TRUE(StepUntil([&] { return State(*boss) != StateID::BossIdle; }, 10));
  EXPECT_NEAR(Now() - start, idle->standbyTime, 0.05f);
  EXPECT_EQ(State(*boss), StateID::Boss0);
}

TEST_F(BossStates, TheDogsChargedBallFiresOnceAndItsGunFiresItsShotCount) {
  BootArena(5);
  auto* dog = dynamic_cast<EnemyBoss0Dog*>(Boss(1002));
  ASSERT_NE(dog, nullptr);
  // On the dog the main weapon is the charged ball and the second one the gun, so both are
  // replaced and counted separately.
  NotingGun* ball = NoteMain(*dog);
  NotingGun* gun = NoteSecond(*dog);
  const float ready = Row(*dog).readyAttackTime;
  bool sawBall = false, sawGun = false;
  // The order of the dog's attacks is not assumed: the loop runs until both kinds have been seen,
  // with twelve entries as the limit.
  for (int k = 0; k < 12 && !(sawBall && sawGun); ++k) {
    ASSERT_TRUE(NextEntry(*dog, StateID::Boss0)) << k;
    auto* s = dynamic_cast<Boss0State*>(dog->control->fsm->CurrentState());
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->isBigBoss);
    const float start = Now();
    // Both counts are taken at the entry, so each attack is also checked for leaving the other
    // weapon silent.
    const size_t balls = ball->times.size(), shots = gun->times.size();
    const bool charge = s->isGrenade;
    EXPECT_EQ(Active(dog->ballFx), charge);
    ASSERT_TRUE(StepUntil([&] { return s->isOver; }, 10));
    if (charge) {
      sawBall = true;
      ASSERT_EQ(ball->times.size(), balls + 1) << "one ball per charge";
      EXPECT_NEAR(ball->times.back() - start, ready + 0.5f, 0.05f);
      EXPECT_NEAR(Now() - start, ready + 0.9f, 0.05f);
      EXPECT_EQ(gun->times.size(), shots);
      EXPECT_FALSE(Active(dog->ballFx));
      EXPECT_EQ(Anim(*dog), "attack02");
    } else {
      sawGun = true;
      // Here attackTypeParameter is a number of shots, while for the first boss it is the length
      // of the burst in seconds.
      EXPECT_EQ(gun->times.size() - shots, static_cast<size_t>(Row(*dog).attackTypeParameter));
      EXPECT_EQ(ball->times.size(), balls);
      EXPECT_EQ(Anim(*dog), "attack01");
    }
  }
  EXPECT_TRUE(sawBall && sawGun) << "the dog picks both attacks";
}

TEST_F(BossStates, TheWalkingMachineFiresGunGunThenThreeRocketsFromAlternatingPods) {
  BootArena(20);
  auto* boss = dynamic_cast<EnemyBoss1*>(Boss(1101));
  ASSERT_NE(boss, nullptr);
  // The real rocket weapon stays in place, since its isLeft tells which pod is in use.
  auto* pods = dynamic_cast<WeaponBossRocket*>(boss->weaponSp);
  ASSERT_NE(pods, nullptr);
  NotingGun* gun = NoteMain(*boss);
  std::vector<bool> rocketAttacks, sides;
  for (int k = 0; k < 6; ++k) {
    ASSERT_TRUE(NextEntry(*boss, StateID::Boss1)) << k;
    auto* s = dynamic_cast<Boss1State*>(boss->control->fsm->CurrentState());
    ASSERT_NE(s, nullptr);
    rocketAttacks.push_back(s->isRocket);
    const size_t shots = gun->times.size();
    const float start = Now();
    // Read at the entry, before the salvo has run, so both samples are taken at the same point of
    // an attack.
    if (s->isRocket) sides.push_back(pods->isLeft);
    ASSERT_TRUE(StepUntil([&] { return s->isOver; }, 10));
    if (s->isRocket) {
      EXPECT_EQ(s->rocketNum, 3) << "at most three rockets a salvo";
      EXPECT_NEAR(Now() - start, 0.8f + 2.0f, 0.05f);
      EXPECT_EQ(gun->times.size(), shots);
    } else {
      EXPECT_GT(gun->times.size(), shots);
    }
  }
  EXPECT_EQ(rocketAttacks, (std::vector<bool>{false, false, true, false, false, true}));
  // Six attacks in a pattern of three hold two salvos, the third and the sixth, just enough to
  // compare one side with the next.
  ASSERT_EQ(sides.size(), 2u);
  EXPECT_NE(sides[0], sides[1]) << "the pods take turns";
}

TEST_F(BossStates, TheFlyingMachineFiresBurstsWithItsMainGunBeforeItsSecondPhase) {
  BootArena(30);
  auto* big = dynamic_cast<EnemyBoss2*>(Boss(1201));
  ASSERT_NE(big, nullptr);
  NotingGun* main = NoteMain(*big);
  // The second gun is replaced only to prove that it stays silent in the first phase.
  NotingGun* second = NoteSecond(*big);
  ASSERT_TRUE(NextEntry(*big, StateID::Boss2));
  EXPECT_EQ(Anim(*big), "idle01");
  const float start = Now();
  // This waits for the state change and not for isOver, so the expected time holds the extra 0.2 s
  // before the machine flies on.
  ASSERT_TRUE(StepUntil([&] { return State(*big) != StateID::Boss2; }, 15));
  const float ready = Row(*big).readyAttackTime, burst = static_cast<float>(Row(*big).attackTypeParameter);
  EXPECT_NEAR(Now() - start, ready + burst + 0.2f, 0.08f);
  EXPECT_EQ(State(*big), StateID::PointMoveInSky);
  ASSERT_FALSE(main->times.empty());
  EXPECT_NEAR(main->times.front() - start, ready + Interval(big->blackBoard->bulletId), 0.05f);
  EXPECT_TRUE(second->times.empty());
}

}  // namespace
}  // namespace enemy_test
