/*
 * Checks how tween sequences lay out their items in time and what ends, repeats or skips them.
 * Each test builds a sequence over transforms in a fresh world, then either steps that world frame
 * by frame or completes the sequence at once. Positions, scales and callback counts are compared
 * with the timeline worked out by hand. Stepping the world is what moves the sequences, so nothing
 * advances between steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::Tweens;

constexpr float kFrame = 1 / 60.f;

class SequenceTest : public ::testing::Test {
 protected:
  // Declared first because the coin and its transform reference are initialised from it.
  engine::World world;
  engine::GameObject* coin = world.CreateObject("coin");
  engine::Transform& t = coin->transform();
  std::vector<std::string> log;
  std::vector<float> when;
  // Stores name and time at the same index, so log[i] happened at when[i].
  void Note(std::string what) {
    log.push_back(std::move(what));
    when.push_back(world.time().time);
  }
};

// The timeline is: first move 0 to 0.5, interval to 0.7, "arrive" at 0.7, second move 0.7 to 1.2.
// Join starts the scale together with the second move, at 0.7, and InsertCallback places "early"
// at an absolute 0.1; neither lengthens the total of 1.2.
TEST_F(SequenceTest, ItemsRunInTimelineOrderWithIntervalsAndCallbacks) {
  auto seq = Tweens::NewSequence();
  seq->Append(Tweens::LocalMoveX(t, 1.0f, 0.5f))
      .AppendInterval(0.2f)
      .AppendCallback([&] { Note("arrive"); })
      .Append(Tweens::LocalMoveX(t, 3.0f, 0.5f))
      .Join(Tweens::Scale(t, 0.885f, 0.2f))
      .InsertCallback(0.1f, [&] { Note("early"); })
      .AppendCallback([&] { Note("end"); });
  seq->OnComplete([&] { Note("done"); });
  EXPECT_FLOAT_EQ(seq->duration(), 1.2f);

  world.StepSeconds(0.6f, kFrame);
  EXPECT_FLOAT_EQ(t.localPosition().x, 1.0f);  // first move done, waiting in the interval
  EXPECT_FLOAT_EQ(t.localScale().x, 1.0f);     // the joined scale has not started
  // Now at 0.9 s, which is 0.2 s into the second move.
  world.StepSeconds(0.3f, kFrame);
  EXPECT_GT(t.localPosition().x, 1.0f);  // the second move starts where the first ended
  EXPECT_LT(t.localPosition().x, 3.0f);
  EXPECT_LT(t.localScale().x, 1.0f);
  world.StepSeconds(0.5f, kFrame);

  EXPECT_EQ(log, (std::vector<std::string>{"early", "arrive", "end", "done"}));
  ASSERT_EQ(when.size(), 4u);
  // A callback can only run on a frame, so it may be up to one frame late; the extra 1e-4 absorbs
  // rounding.
  EXPECT_NEAR(when[0], 0.1f, kFrame + 1e-4f);
  EXPECT_NEAR(when[1], 0.7f, kFrame + 1e-4f);
  EXPECT_NEAR(when[2], 1.2f, kFrame + 1e-4f);
  EXPECT_FLOAT_EQ(t.localPosition().x, 3.0f);
  EXPECT_FLOAT_EQ(t.localScale().x, 0.885f);
  EXPECT_FALSE(seq->IsActive());
}

TEST_F(SequenceTest, RestartLoopsReplayFromTheStartAndFireCallbacksEachPass) {
  int passes = 0;
  auto seq = Tweens::NewSequence();
  seq->Append(Tweens::LocalRotate(t, {0, 0, 5}, 0.05f))
      .Append(Tweens::LocalRotate(t, {0, 0, -5}, 0.1f))
      .Append(Tweens::LocalRotate(t, {0, 0, 0}, 0.05f))
      .AppendCallback([&] { ++passes; })
      .AppendInterval(1.0f);
  // A loop count of -1 repeats without end. One pass is 0.05 + 0.1 + 0.05 + 1.0 = 1.2 s, as the
  // trailing interval counts towards it.
  seq->SetLoops(-1, engine::LoopType::Restart);
  world.StepSeconds(3.5f, kFrame);   // passes of 1.2 s end at 1.2, 2.4
  EXPECT_EQ(passes, 3);              // the callback sits at 0.2 s of each pass: 0.2, 1.4, 2.6
  // At 3.63 s the fourth pass, begun at 3.6, is 0.03 s into its first 0.05 s turn.
  world.StepSeconds(0.13f, kFrame);  // early in the fourth pass, on the way to 5 degrees
  // DeltaAngle gives the signed shortest turn, so an angle just below 360 would read as slightly
  // negative and fail the check.
  const float z = engine::math::DeltaAngle(0, t.localEulerAngles().z);
  EXPECT_GT(z, 0.0f);
  EXPECT_LT(z, 5.0f);
}

TEST_F(SequenceTest, ANestedTweenWhoseObjectDiesDoesNotStopTheRest) {
  engine::GameObject* doomed = world.CreateObject("doomed");
  bool arrived = false;
  auto seq = Tweens::NewSequence();
  seq->Append(Tweens::Move(doomed->transform(), {5, 0, 0}, 0.5f))
      .Join(Tweens::Move(t, {1, 0, 0}, 0.5f))
      .AppendCallback([&] { arrived = true; });
  world.StepSeconds(0.2f, kFrame);
  // Destroyed at 0.2 s, while both joined moves are still running. The other move and the callback
  // at 0.5 s must go on.
  world.Destroy(doomed);
  world.StepSeconds(0.5f, kFrame);
  EXPECT_TRUE(arrived);
  EXPECT_FLOAT_EQ(t.position().x, 1.0f);
}

TEST_F(SequenceTest, CompleteJumpsToTheEndAndSkipsInnerCallbacksUnlessAsked) {
  int inner = 0, outer = 0;
  // Builds a new sequence for each call, since a completed one has already run to its end.
  auto make = [&] {
    auto seq = Tweens::NewSequence();
    seq->Append(Tweens::LocalMoveX(t, 2.0f, 1.0f)).AppendCallback([&] { ++inner; });
    seq->OnComplete([&] { ++outer; });
    return seq;
  };
  t.SetLocalPosition({0, 0, 0});
  // Without the argument the end values are applied and OnComplete fires, but the appended
  // callback is passed over.
  make()->Complete();
  EXPECT_FLOAT_EQ(t.localPosition().x, 2.0f);
  EXPECT_EQ(inner, 0);
  EXPECT_EQ(outer, 1);
  // Put back to the start so the second run has the same distance to cover.
  t.SetLocalPosition({0, 0, 0});
  make()->Complete(true);
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(outer, 2);
}

}  // namespace
