/*
 * Schedules calls to a component's own methods and counts how often they fire as the world steps
 * in frames of 20 ms. Delays are measured in scaled time. Deactivating the object leaves pending
 * calls alone, while cancelling them or destroying the object removes them.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace {

constexpr float kDt = 0.02f;

struct Timer : engine::Component {
  int fired = 0;
  int ticks = 0;
  void Fire() { ++fired; }
  void Tick() { ++ticks; }
  void Chain() {
    ++fired;
    // Schedules itself again from inside its own call, so pending calls must allow additions while
    // one is firing. It stops once fired reaches 3.
    if (fired < 3) Invoke(&Timer::Chain, 0.1f);
  }
};

TEST(TimedCalls, FireOnceAfterTheirDelayOnScaledTime) {
  engine::World world;
  auto* t = world.CreateObject("t")->AddComponent<Timer>();
  t->Invoke(&Timer::Fire, 1.0f);
  EXPECT_TRUE(t->IsInvoking(&Timer::Fire));
  EXPECT_FALSE(t->IsInvoking(&Timer::Tick));
  // 49 frames, one short of the 1 s delay; the two frames after this reach 1.02 s.
  world.StepSeconds(0.98f, kDt);
  EXPECT_EQ(t->fired, 0);
  world.StepSeconds(0.04f, kDt);
  EXPECT_EQ(t->fired, 1);
  EXPECT_FALSE(t->IsInvoking(&Timer::Fire));
  world.StepSeconds(2.0f, kDt);
  EXPECT_EQ(t->fired, 1);
}

TEST(TimedCalls, PausedTimeHoldsThem) {
  engine::World world;
  auto* t = world.CreateObject("t")->AddComponent<Timer>();
  t->Invoke(&Timer::Fire, 0.5f);
  world.time().timeScale = 0.0001f;
  // Ten real seconds come to only 0.001 s of scaled time.
  world.StepSeconds(10.0f, kDt);
  EXPECT_EQ(t->fired, 0);
  world.time().timeScale = 1.0f;
  world.StepSeconds(0.6f, kDt);
  EXPECT_EQ(t->fired, 1);
}

TEST(TimedCalls, KeepRunningOnInactiveObjectsAndEndWithTheObject) {
  engine::World world;
  auto* o = world.CreateObject("t");
  auto* t = o->AddComponent<Timer>();
  t->Invoke(&Timer::Fire, 0.1f);
  o->SetActive(false);
  world.StepSeconds(0.2f, kDt);
  EXPECT_EQ(t->fired, 1);

  t->Invoke(&Timer::Fire, 0.1f);
  world.Destroy(o);
  // The queued destroy takes effect at the end of this frame and must take the pending call with
  // it.
  world.Step(kDt);
  EXPECT_EQ(world.pendingInvokeCount(), 0u);
  world.StepSeconds(0.5f, kDt);  // would crash under the sanitizer if the call outlived its object
}

class TimedCallsOnInactive : public ::testing::TestWithParam<bool> {};

// A call scheduled while the object (or an ancestor) is already inactive still fires.
TEST_P(TimedCallsOnInactive, ScheduledAfterDeactivationStillFire) {
  const bool parentInactive = GetParam();
  engine::World world;
  auto* parent = world.CreateObject("p");
  auto* o = world.CreateObject("t", &parent->transform());
  auto* t = o->AddComponent<Timer>();
  world.Step(kDt);
  (parentInactive ? parent : o)->SetActive(false);
  ASSERT_FALSE(o->activeInHierarchy());
  t->Invoke(&Timer::Fire, 0.1f);
  t->InvokeRepeating(&Timer::Tick, 0.1f, 0.1f);
  world.StepSeconds(0.35f, kDt);
  EXPECT_EQ(t->fired, 1);
  // Ticks fall due at 0.1, 0.2 and 0.3 s, and the next at 0.4 s lies beyond the 0.35 s stepped.
  EXPECT_EQ(t->ticks, 3);
}

INSTANTIATE_TEST_SUITE_P(Deactivated, TimedCallsOnInactive, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Parent" : "Self"; });

TEST(TimedCalls, CancelByMemberRepeatAndRescheduleFromInside) {
  engine::World world;
  auto* t = world.CreateObject("t")->AddComponent<Timer>();
  t->Invoke(&Timer::Fire, 0.1f);
  t->InvokeRepeating(&Timer::Tick, 0.1f, 0.1f);
  t->CancelInvoke(&Timer::Fire);
  world.StepSeconds(0.55f, kDt);
  EXPECT_EQ(t->fired, 0);
  // Cancelling Fire leaves Tick running: it falls due at 0.1 s intervals up to 0.5 s, five times
  // in 0.55 s.
  EXPECT_EQ(t->ticks, 5);
  // Without an argument this drops every pending call of the component, the repeating one
  // included.
  t->CancelInvoke();
  EXPECT_FALSE(t->IsInvoking());

  t->Invoke(&Timer::Chain, 0.1f);
  world.StepSeconds(1.0f, kDt);
  // Fire was cancelled before it ran, so fired began at 0 and all three counts come from Chain.
  EXPECT_EQ(t->fired, 3);
}

}  // namespace
