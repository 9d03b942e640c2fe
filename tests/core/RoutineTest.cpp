/*
 * Starts coroutines on a component, steps the world by hand, and checks when they resume and what
 * ends them. Runner's routines write to its log around their waits, so the order of entries shows
 * where each resume falls within a frame. A routine runs up to its first wait inside
 * StartCoroutine itself; later parts need world steps. The world's routine count shows that
 * finished and stopped routines are really gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

constexpr float kDt = 0.1f;

struct Runner : engine::Component {
  std::vector<std::string> log;

  engine::Routine Frames() {
    log.push_back("start");
    co_await engine::NextFrame();
    log.push_back("frame1");
    co_await engine::NextFrame();
    log.push_back("frame2");
  }
  engine::Routine Scaled(float s) {
    co_await engine::WaitForSeconds(s);
    log.push_back("scaled");
  }
  engine::Routine Real(float s) {
    co_await engine::WaitForSecondsRealtime(s);
    log.push_back("real");
  }
  engine::Routine Inner() {
    log.push_back("inner-start");
    co_await engine::WaitForSeconds(0.25f);
    log.push_back("inner-end");
  }
  engine::Routine Outer() {
    log.push_back("outer-start");
    // Inner runs at once up to its own wait, and Outer stays suspended until Inner has ended.
    co_await Inner();
    log.push_back("outer-end");
  }
  engine::Routine EndOfFrameThenUpdate() {
    co_await engine::EndOfFrame();
    log.push_back("eof");
  }
  // Adds an entry each frame while enabled, so tests that compare the whole log either expect
  // these entries or disable the component first.
  void Update() override { log.push_back("update"); }
};

TEST(Routines, RunToTheFirstWaitAtOnceThenOnceAFrame) {
  engine::World world;
  auto* r = world.CreateObject("r")->AddComponent<Runner>();
  world.Step(kDt);  // Start
  r->log.clear();
  r->StartCoroutine(r->Frames());
  EXPECT_EQ(r->log, (std::vector<std::string>{"start"}));
  world.Step(kDt);
  world.Step(kDt);
  world.Step(kDt);
  // In each frame Update runs before the routine resumes. Two waits use up two frames, so the
  // third step adds only its update.
  EXPECT_EQ(r->log, (std::vector<std::string>{"start", "update", "frame1", "update", "frame2", "update"}));
  EXPECT_EQ(world.routineCount(), 0u);
}

TEST(Routines, ScaledWaitsHoldWhilePausedRealWaitsDoNot) {
  engine::World world;
  auto* r = world.CreateObject("r")->AddComponent<Runner>();
  r->StartCoroutine(r->Scaled(0.5f));
  r->StartCoroutine(r->Real(0.5f));
  world.time().timeScale = 0.0001f;
  // One real second at this scale is 0.0001 s of scaled time, far short of 0.5 s, while the
  // real-time wait runs out.
  world.StepSeconds(1.0f, kDt);
  EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "real"), 1);
  EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "scaled"), 0);
  world.time().timeScale = 1.0f;
  // Goes about one frame past the 0.5 s wait, so rounding in the summed clock can't decide the
  // result.
  world.StepSeconds(0.6f, kDt);
  EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "scaled"), 1);
}

TEST(Routines, StoppedByDeactivationButNotByDisablingTheComponent) {
  engine::World world;
  auto* o = world.CreateObject("r");
  auto* r = o->AddComponent<Runner>();
  r->StartCoroutine(r->Scaled(0.3f));
  // Disabling ends the Update calls but leaves the routine running, so its 0.3 s wait still
  // completes.
  r->SetEnabled(false);
  world.StepSeconds(0.4f, kDt);
  EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "scaled"), 1);

  r->StartCoroutine(r->Scaled(0.3f));
  o->SetActive(false);
  o->SetActive(true);
  world.StepSeconds(1.0f, kDt);
  // Still 1 from the first half: switching the object back on doesn't revive the routine that
  // deactivation stopped.
  EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "scaled"), 1);
  EXPECT_EQ(world.routineCount(), 0u);

  o->SetActive(false);
  // Must exist before the refused call below, so that it catches the warning.
  engine::LogCapture log;
  EXPECT_EQ(r->StartCoroutine(r->Scaled(0.1f)), 0u);  // refused on an inactive object, with a warning
  EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 1);
}

class RoutinesUnderAncestor : public ::testing::TestWithParam<int> {};

// Deactivating the object or any ancestor stops its routines for good.
TEST_P(RoutinesUnderAncestor, StopWhenAnyAncestorIsDeactivated) {
  engine::World world;
  auto* grandparent = world.CreateObject("g");
  auto* parent = world.CreateObject("p", &grandparent->transform());
  auto* o = world.CreateObject("r", &parent->transform());
  auto* r = o->AddComponent<Runner>();
  // The test parameter indexes this: 0 is the object itself, 1 its parent, 2 its grandparent.
  engine::GameObject* chain[] = {o, parent, grandparent};
  r->StartCoroutine(r->Scaled(0.3f));
  // Lets 0.1 s of the 0.3 s wait pass, so the routine is stopped in the middle of its wait.
  world.Step(kDt);
  chain[GetParam()]->SetActive(false);
  chain[GetParam()]->SetActive(true);
  world.StepSeconds(1.0f, kDt);
  EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "scaled"), 0);
  EXPECT_EQ(world.routineCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Depth, RoutinesUnderAncestor, ::testing::Values(0, 1, 2));

TEST(Routines, AwaitingARoutineResumesTheCallerWhenItEnds) {
  engine::World world;
  auto* r = world.CreateObject("r")->AddComponent<Runner>();
  // Keeps Update entries out of the log, which is compared whole below.
  r->SetEnabled(false);
  r->StartCoroutine(r->Outer());
  EXPECT_EQ(r->log, (std::vector<std::string>{"outer-start", "inner-start"}));
  // The inner 0.25 s wait has run out by the third frame, at 0.3 s, so both endings are logged.
  world.StepSeconds(0.31f, kDt);
  EXPECT_EQ(r->log, (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-end"}));
}

TEST(Routines, StopByIdAndDestroyedOwner) {
  engine::World world;
  auto* o = world.CreateObject("r");
  auto* r = o->AddComponent<Runner>();
  r->SetEnabled(false);
  auto id = r->StartCoroutine(r->Scaled(0.2f));
  r->StopCoroutine(id);
  world.StepSeconds(0.5f, kDt);
  EXPECT_TRUE(r->log.empty());
  r->StartCoroutine(r->Outer());
  // Outer is suspended inside Inner at this point, so destroying the owner must clear a nested
  // wait too. After the steps below o and r no longer exist, and only the world may be read.
  world.Destroy(o);
  world.StepSeconds(0.5f, kDt);
  EXPECT_EQ(world.routineCount(), 0u);
}

TEST(Routines, EndOfFrameRunsAfterLateUpdate) {
  engine::World world;
  auto* r = world.CreateObject("r")->AddComponent<Runner>();
  world.Step(kDt);
  r->log.clear();
  r->StartCoroutine(r->EndOfFrameThenUpdate());
  world.Step(kDt);
  EXPECT_EQ(r->log, (std::vector<std::string>{"update", "eof"}));
}

// Routine frames are recycled by size: routines of different sizes started, finished and
// stopped in a mixed order each keep their own state.
TEST(Routines, RecycledFramesKeepEachRoutinesOwnState) {
  struct Runner : engine::Component {
    std::vector<int> out;
    engine::Routine Small(int tag) {
      co_await engine::NextFrame{};
      out.push_back(tag);
    }
    engine::Routine Large(int tag) {
      // Lives across both waits, so it is stored in the coroutine frame and makes that frame much
      // larger than Small's. Summing its first and last elements would expose another routine
      // writing over either end.
      int big[64];
      for (int i = 0; i < 64; ++i) big[i] = tag + i;
      co_await engine::NextFrame{};
      co_await engine::NextFrame{};
      out.push_back(big[0] + big[63]);
    }
  };
  engine::World world;
  auto* r = world.CreateObject("r")->AddComponent<Runner>();
  for (int round = 0; round < 3; ++round) {
    r->out.clear();
    r->StartCoroutine(r->Small(1));
    // Stopped while at its first wait. Had it kept running, it would have added 1000 + 1063 = 2063
    // to the output.
    const engine::RoutineId stopped = r->StartCoroutine(r->Large(1000));
    r->StartCoroutine(r->Large(10));
    r->StartCoroutine(r->Small(2));
    r->StopCoroutine(stopped);
    world.StepFrames(3, 1 / 60.f);
    // Both Small routines end in the first frame, in starting order. Large(10) ends in the second
    // with 10 + 73 = 83. Later rounds repeat this with frames freed by earlier ones.
    EXPECT_EQ(r->out, (std::vector<int>{1, 2, 10 + 10 + 63})) << round;
  }
}

}  // namespace
