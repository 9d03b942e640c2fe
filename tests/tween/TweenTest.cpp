/*
 * Checks the Tweens functions on a live World: tweens are made on a transform, given ease, loops,
 * tag or callbacks through the returned handle, and then advanced by stepping the world. Expected
 * values are worked out from duration and ease, so most checks sit at a known fraction of a pass.
 * Pause, Play, Complete and Kill find their tweens by tag, and a handle can still be asked for its
 * state after its tween has ended. Several tests finish by checking that TweenService holds no
 * tween any more.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::LoopType;
using engine::Tweens;
using engine::Vector3;

constexpr float kFrame = 1 / 60.f;

class TweenTest : public ::testing::Test {
 protected:
  engine::World world;
  // The initialisers run in declaration order: world first, then the object made in it, then the
  // reference to its transform. A new object has scale 1, which the expected values below start
  // from.
  engine::GameObject* dot = world.CreateObject("dot");
  engine::Transform& t = dot->transform();
  float scale() const { return dot->transform().localScale().x; }
};

TEST_F(TweenTest, TaggedYoyoLoopPausesResumesAndCompletes) {
  int completed = 0;
  auto tween = Tweens::Scale(t, 1.3f, 0.3f);
  tween->SetEase(engine::Ease::Linear).SetLoops(3, LoopType::Yoyo).SetTag("startMenu0").OnComplete([&] {
    ++completed;
  });
  world.StepSeconds(0.15f, kFrame);
  EXPECT_NEAR(scale(), 1.15f, 0.01f);  // half way up
  // 0.45 s is one and a half passes of 0.3 s, so the scale has reached 1.3 and come back by 0.15.
  world.StepSeconds(0.3f, kFrame);
  EXPECT_NEAR(scale(), 1.15f, 0.01f);  // half way back down on the second pass
  const float before = scale();
  EXPECT_GT(before, 1.0f);

  EXPECT_EQ(Tweens::Pause("startMenu0"), 1);
  EXPECT_EQ(Tweens::Pause("someOtherTag"), 0);
  world.StepSeconds(1.0f, kFrame);
  EXPECT_FLOAT_EQ(scale(), before);  // frozen while paused
  EXPECT_FALSE(tween->IsPlaying());

  Tweens::Play("startMenu0");
  // Three frames are 0.05 s, a sixth of a pass, so the scale falls by about 0.05. A tween that
  // lost its direction in the pause would rise instead.
  world.StepFrames(3, kFrame);
  EXPECT_LT(scale(), before);  // still going down

  // Complete skips the rest of pass two and all of pass three. An odd number of yoyo passes ends
  // on the target, an even number would end back at 1.
  EXPECT_EQ(Tweens::Complete("startMenu0"), 1);
  EXPECT_FLOAT_EQ(scale(), 1.3f);  // three passes end at the top
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(tween->IsActive());  // auto-killed
  Tweens::Complete("startMenu0");
  world.StepSeconds(1.0f, kFrame);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(scale(), 1.3f);
}

TEST_F(TweenTest, EndlessYoyoBouncesForeverAndIgnoresComplete) {
  auto tween = Tweens::Scale(t, 2.0f, 0.5f);
  tween->SetEase(engine::Ease::Linear).SetLoops(-1, LoopType::Yoyo).SetTag("pulse");
  // Both start outside the range 1 to 2, so the first sample replaces them.
  float lo = 10, hi = 0;
  // 600 frames are 10 s; at 0.5 s a pass that makes 20 passes, or ten trips up and back.
  for (int i = 0; i < 600; ++i) {  // ten seconds: ten passes
    world.Step(kFrame);
    lo = std::min(lo, scale());
    hi = std::max(hi, scale());
  }
  EXPECT_NEAR(lo, 1.0f, 0.05f);
  EXPECT_NEAR(hi, 2.0f, 0.05f);
  Tweens::Complete("pulse");  // an endless tween has no end to jump to
  EXPECT_TRUE(tween->IsPlaying());
  // Kill leaves the scale where it is, unlike Complete, which moves it to the end value.
  EXPECT_EQ(Tweens::Kill("pulse"), 1);
  const float frozen = scale();
  world.StepFrames(10, kFrame);
  EXPECT_FLOAT_EQ(scale(), frozen);
  EXPECT_FALSE(Tweens::IsTweening("pulse"));
}

// The name becomes the suffix of the generated test, so it must be unique and hold only letters,
// digits or underscores.
struct PunchCase {
  const char* name;
  Vector3 strength;
  float duration;
  int vibrato;
  float elasticity;
};

class PunchTest : public TweenTest, public ::testing::WithParamInterface<PunchCase> {};

TEST_P(PunchTest, ReturnsExactlyToItsStart) {
  const PunchCase& c = GetParam();
  // A start that is neither 1 nor equal on all axes, so a punch that ended on a default scale
  // would fail.
  const Vector3 start{0.885f, 0.885f, 1.0f};
  t.SetLocalScale(start);
  bool done = false;
  Tweens::PunchScale(t, c.strength, c.duration, c.vibrato, c.elasticity)->OnComplete([&] { done = true; });
  float widest = 0;
  // Uneven steps keep the punch from ending neatly on a frame boundary, so an exact return has to
  // come from setting the start value, not from steps that happen to add up.
  const float frames[] = {kFrame, 0.013f, 0.031f};
  // The three steps average about 0.02 s, so 1000 of them give some 20 s for punches of at most 1
  // s. The limit ends the loop if the callback never comes.
  for (int i = 0; !done && i < 1000; ++i) {
    world.Step(frames[i % 3]);
    widest = std::max(widest, glm::length(t.localScale() - start));
  }
  ASSERT_TRUE(done);
  EXPECT_EQ(t.localScale(), start);  // exactly, not nearly
  // The punch must be visible yet stay within its strength. For winStamp the strength has length
  // 0.52, so the widest offset must lie between about 0.156 and 0.52; the small extra allows for
  // float rounding.
  EXPECT_GT(widest, 0.3f * glm::length(c.strength));
  EXPECT_LE(widest, glm::length(c.strength) + 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Punches, PunchTest,
                         ::testing::Values(PunchCase{"winStamp", {0.3f, 0.3f, 0.3f}, 0.5f, 1, 1.0f},
                                           PunchCase{"gunBackground", {0.1f, 0.1f, 0.1f}, 1.0f, 10, 1.0f},
                                           PunchCase{"supplyItem", {0.5f, 0.5f, 0.5f}, 0.3f, 1, 1.0f},
                                           PunchCase{"videoButton", {0.1f, 0.1f, 0.1f}, 0.5f, 1, 0.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, TweenOfADestroyedObjectDiesQuietly) {
  bool completed = false, killed = false;
  auto tween = Tweens::Move(t, {10, 0, 0}, 1.0f);
  tween->OnComplete([&] { completed = true; }).OnKill([&] { killed = true; });
  world.StepSeconds(0.3f, kFrame);
  EXPECT_GT(t.position().x, 0.0f);
  // The transform t belongs to dot, so nothing below reads it.
  world.Destroy(dot);
  world.StepSeconds(1.0f, kFrame);  // the object is gone; the tween must not touch it
  EXPECT_FALSE(tween->IsActive());
  EXPECT_TRUE(killed);
  EXPECT_FALSE(completed);
  tween->Complete();  // a stale handle is harmless
  tween->Restart();
  EXPECT_EQ(world.Service<engine::TweenService>().Count(), 0);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPaused) {
  engine::GameObject* other = world.CreateObject("other");
  Tweens::LocalMove(t, {1, 0, 0}, 0.5f)->SetUpdate(true);
  Tweens::LocalMove(other->transform(), {1, 0, 0}, 0.5f);
  // 0.6 s of real time is now only 0.00006 s of game time, so the scaled tween hardly moves while
  // the unscaled one finishes.
  world.time().timeScale = 0.0001f;
  world.StepSeconds(0.6f, kFrame);
  EXPECT_FLOAT_EQ(t.localPosition().x, 1.0f);
  EXPECT_LT(other->transform().localPosition().x, 0.01f);
}

TEST_F(TweenTest, DelayRestartAndPlayBackwards) {
  auto tween = Tweens::LocalMoveY(t, 2.0f, 0.5f);
  // Without SetAutoKill(false) the tween would be gone after its first end, and PlayBackwards and
  // Restart below would have nothing to act on.
  tween->SetDelay(0.2f).SetEase(engine::Ease::Linear).SetAutoKill(false);
  world.StepSeconds(0.15f, kFrame);
  EXPECT_FLOAT_EQ(t.localPosition().y, 0.0f);  // still waiting
  world.StepSeconds(0.7f, kFrame);
  EXPECT_FLOAT_EQ(t.localPosition().y, 2.0f);
  EXPECT_TRUE(tween->IsComplete());

  tween->PlayBackwards();
  // Half of the 0.5 s duration brings y from 2 to 1, which also shows that the 0.2 s delay is not
  // waited for on the way back.
  world.StepSeconds(0.25f, kFrame);
  EXPECT_NEAR(t.localPosition().y, 1.0f, 0.05f);
  world.StepSeconds(0.5f, kFrame);
  EXPECT_FLOAT_EQ(t.localPosition().y, 0.0f);
  EXPECT_FALSE(tween->IsPlaying());

  t.SetLocalPosition({0, 5, 0});  // start values are kept: a restart replays the same motion
  // Passing false leaves out the delay: the 0.6 s stepped below is enough for the 0.5 s motion but
  // not for 0.7 s with the delay. The start value is applied inside the call, before any frame.
  tween->Restart(false);
  EXPECT_FLOAT_EQ(t.localPosition().y, 0.0f);
  world.StepSeconds(0.6f, kFrame);
  EXPECT_FLOAT_EQ(t.localPosition().y, 2.0f);
}

TEST_F(TweenTest, RotationModes) {
  // Adding 360 degrees about the local up axis, restarting: the key spinner.
  auto spin = Tweens::LocalRotate(t, {0, 360, 0}, 1.0f, engine::RotateMode::LocalAxisAdd);
  spin->SetEase(engine::Ease::Linear).SetLoops(-1, LoopType::Restart);
  world.StepSeconds(0.25f, kFrame);
  // The angle between the rotations is compared, because different Euler triples can describe the
  // same rotation. One frame turns 6 degrees, so a limit of 0.5 also needs exactly 15 frames to
  // have run.
  EXPECT_NEAR(engine::math::Angle(t.localRotation(), engine::math::Euler(0, 90, 0)), 0.0f, 0.5f);
  world.StepSeconds(0.5f, kFrame);
  EXPECT_NEAR(engine::math::Angle(t.localRotation(), engine::math::Euler(0, 270, 0)), 0.0f, 0.5f);
  // An endless spin would go on writing the same rotation that the next tween drives.
  spin->Kill();

  // The shortest way: from 350 to 10 degrees turns through 0, not through 180.
  t.SetLocalEulerAngles({0, 0, 350});
  // The short way is 20 degrees, so halfway it stands at 0; the long way would stand at 180.
  Tweens::LocalRotate(t, {0, 0, 10}, 0.2f)->SetEase(engine::Ease::Linear);
  world.StepSeconds(0.1f, kFrame);
  EXPECT_NEAR(engine::math::Angle(t.localRotation(), engine::math::Euler(0, 0, 0)), 0.0f, 0.5f);
}

}  // namespace

namespace {

// A control call made from a callback of another walks its own copy of the list; the outer
// walk goes on over its own, and the next call starts clean.
TEST_F(TweenTest, AControlCallFromAKillCallbackWalksItsOwnList) {
  engine::GameObject* other = world.CreateObject("other");
  int killedB = 0;
  Tweens::Scale(t, 2.0f, 1.0f)->SetTag("a").OnKill([&] { EXPECT_EQ(Tweens::Kill("b"), 2); });
  for (int i = 0; i < 2; ++i) Tweens::Scale(other->transform(), 2.0f, 1.0f)->SetTag("b").OnKill([&] { ++killedB; });
  // This tween carries the outer tag too, and it must still be reached after the callback has run
  // its own Kill("b").
  auto c = Tweens::Scale(t, 3.0f, 1.0f);
  c->SetTag("a");
  EXPECT_EQ(Tweens::Kill("a"), 2) << "both of the outer walk's tweens are reached";
  EXPECT_EQ(killedB, 2);
  EXPECT_FALSE(c->IsActive());
  auto d = Tweens::Scale(t, 1.5f, 1.0f);
  d->SetTag("a");
  // Only d has the tag now, so a count of 1 shows that nothing is left over from the earlier
  // walks.
  EXPECT_EQ(Tweens::Kill("a"), 1);
  EXPECT_EQ(world.Service<engine::TweenService>().Count(), 0);
}

// Tweens live in recycled blocks: one made where a killed one lived starts from nothing of it.
TEST_F(TweenTest, ATweenInARecycledBlockKeepsNothingOfTheLastOne) {
  int calls = 0;
  {
    // The inner scope drops the handle before the next tween is made, and the frame after Kill
    // lets the service let go of its side too.
    auto old = Tweens::Scale(t, 2.0f, 0.5f);
    old->SetTag("old").SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++calls; });
    world.StepSeconds(0.1f, kFrame);
    old->Kill();
    world.StepSeconds(kFrame, kFrame);
  }
  // The killed tween left the scale part of the way to 2, so it is put back for the new tween to
  // run from 1 to 3.
  t.SetLocalScale(Vector3{1, 1, 1});
  auto fresh = Tweens::Scale(t, 3.0f, 0.5f);
  EXPECT_TRUE(fresh->tag().empty());
  world.StepSeconds(0.6f, kFrame);
  EXPECT_FLOAT_EQ(scale(), 3.0f) << "one pass, no loops";
  EXPECT_FALSE(fresh->IsActive());
  EXPECT_EQ(calls, 0);
}

}  // namespace
