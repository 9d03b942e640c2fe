// The per-frame step of AIControl: Reason then Act in the same frame, and the delayed
// transitions with their Death rule.

#include <gtest/gtest.h>

#include "tests/ai/FsmSupport.h"

namespace ai_test {
namespace {

// Puts the machine in NewMove before each test, with Death and SniperIdle registered beside it.
// Death is added first, so it is current until SetUp transitions away. The tests then set delays
// on the control and count frames of fixed length.
class Control : public FsmFixture {
 protected:
  void SetUp() override {
    FsmFixture::SetUp();
    death = Add(StateID::Death);
    move = Add(StateID::NewMove);
    idle = Add(StateID::SniperIdle);
    fsm().PerformTransition(StateID::NewMove);
    // Drops the Death.leave and NewMove.enter entries of the transition above, so a test can
    // compare the whole journal with what its own frames did.
    journal.clear();
  }
  // One frame, keeping only the transitions it made.
  void Frame(float dt) { world.Step(dt); }
  // Leaves out the reason and act entries that running states write every frame, which would bury
  // the few entries a transition makes.
  std::vector<std::string> Transitions() const {
    std::vector<std::string> out;
    for (const auto& e : journal)
      if (e.find(".enter") != std::string::npos || e.find(".leave") != std::string::npos) out.push_back(e);
    return out;
  }

  JournalState* death = nullptr;
  JournalState* move = nullptr;
  JournalState* idle = nullptr;
};

TEST_F(Control, ATransitionInReasonRunsTheNewStatesActInTheSameFrame) {
  move->onReason = [this] { fsm().PerformTransition(StateID::SniperIdle); };
  Frame(0.02f);
  // There is no NewMove.act: the state to act is looked up after Reason has returned, so the old
  // state loses its Act in the frame it leaves.
  EXPECT_EQ(journal, (Journal{"NewMove.reason", "NewMove.leave", "SniperIdle.enter", "SniperIdle.act"}));
}

TEST_F(Control, DelayedTransitionFiresInTheFrameItDropsBelowZero) {
  control->SetTransition(0.25f, StateID::SniperIdle);
  Frame(0.1f);
  EXPECT_NEAR(control->fTime, 0.15f, 1e-5f);
  Frame(0.1f);
  EXPECT_NEAR(control->fTime, 0.05f, 1e-5f);
  EXPECT_EQ(fsm().CurrentState(), move);
  // The third frame takes the remainder from 0.05 to -0.05, and the transition fires on that
  // crossing.
  Frame(0.1f);
  EXPECT_EQ(fsm().CurrentState(), idle);
  EXPECT_EQ(Transitions(), (Journal{"NewMove.leave", "SniperIdle.enter"}));
  // Firing went through SetTransition(id), which clears the delay.
  EXPECT_EQ(control->fTime, -1);
  EXPECT_EQ(control->delayStateID, StateID::NullStateID);
}

TEST_F(Control, ADelayThatRunsOutInDeathIsSpentAndNeverFiresLater) {
  control->SetTransition(0.05f, StateID::SniperIdle);
  fsm().PerformTransition(StateID::Death);
  Frame(0.1f);
  // The frame took 0.05 to -0.05 while Death was current: the time is used up, but Death was not
  // left.
  EXPECT_LT(control->fTime, 0);
  fsm().PerformTransition(StateID::NewMove);
  journal.clear();
  for (int i = 0; i < 5; ++i) Frame(0.1f);
  EXPECT_TRUE(Transitions().empty());
  EXPECT_EQ(fsm().CurrentState(), move);
}

TEST_F(Control, SetTransitionNowCancelsAPendingDelayButADirectTransitionDoesNot) {
  control->SetTransition(0.15f, StateID::SniperIdle);
  // The form without a delay clears the pending 0.15 s, so the three frames below, 0.3 s in all,
  // pass without SniperIdle taking over from Death.
  control->SetTransition(StateID::Death);
  for (int i = 0; i < 3; ++i) Frame(0.1f);
  EXPECT_EQ(fsm().CurrentState(), death);

  fsm().PerformTransition(StateID::NewMove);
  control->SetTransition(0.15f, StateID::SniperIdle);
  // PerformTransition works on the machine alone and does not touch the control's delay, which
  // still runs 0.15, 0.05, -0.05 and fires in the second frame.
  fsm().PerformTransition(StateID::NewMove);
  for (int i = 0; i < 2; ++i) Frame(0.1f);
  EXPECT_EQ(fsm().CurrentState(), idle);
}

TEST_F(Control, ACallbackRunsOnceAndAPendingIdTakesPrecedence) {
  int calls = 0;
  control->SetTransition(0.15f, [&calls] { ++calls; });
  // The callback is due in the second frame; the other three would show a repeated call.
  for (int i = 0; i < 5; ++i) Frame(0.1f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(fsm().CurrentState(), move);

  // An id set earlier stays and wins over the callback.
  control->SetTransition(0.15f, StateID::SniperIdle);
  control->SetTransition(0.15f, [&calls] { ++calls; });
  for (int i = 0; i < 3; ++i) Frame(0.1f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(fsm().CurrentState(), idle);
}

TEST_F(Control, ResetCancelsAndARemainderOfExactlyZeroDoesNotFire) {
  control->SetTransition(0.1f, StateID::SniperIdle);
  control->Reset();
  Frame(0.1f);
  EXPECT_EQ(fsm().CurrentState(), move);
  EXPECT_EQ(control->fTime, -1);

  control->SetTransition(0.125f, StateID::SniperIdle);  // two frames of 1/16 s leave exactly 0
  // Both numbers are exact in binary, so the remainder is exactly 0 after two frames. The last two
  // frames show that a delay resting at 0 neither counts on nor fires.
  for (int i = 0; i < 4; ++i) Frame(0.0625f);
  EXPECT_EQ(control->fTime, 0);
  EXPECT_EQ(fsm().CurrentState(), move);
}

TEST_F(Control, TheDelayCountsScaledTime) {
  control->SetTransition(0.15f, StateID::SniperIdle);
  world.time().timeScale = 0.0001f;
  // Ten frames at this scale use up just 0.0001 s of the 0.15 s, so two frames at full speed are
  // still needed.
  for (int i = 0; i < 10; ++i) Frame(0.1f);
  EXPECT_EQ(fsm().CurrentState(), move);
  world.time().timeScale = 1;
  for (int i = 0; i < 2; ++i) Frame(0.1f);
  EXPECT_EQ(fsm().CurrentState(), idle);
}

}  // namespace
}  // namespace ai_test
