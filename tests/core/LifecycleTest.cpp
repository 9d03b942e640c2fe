#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "tests/core/Recorder.h"

using testing_support::Journal;
using testing_support::Recorder;

namespace {

constexpr float kDt = 1.0f / 60.0f;

TEST(Lifecycle, AddOnActiveObjectAwakesAndEnablesAtOnceThenStartsBeforeFirstUpdate) {
  Journal j;  // outlives the world, whose teardown still reports OnDestroy
  engine::World world;
  auto* o = world.CreateObject("a");
  o->AddComponent<Recorder>(&j, "a");
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));
  world.Step(kDt);
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, InactiveObjectWaitsForActivationAndGetsNoFrames) {
  Journal j;  // outlives the world, whose teardown still reports OnDestroy
  engine::World world;
  auto* parent = world.CreateObject("p");
  auto* child = world.CreateObject("c", &parent->transform());
  parent->SetActive(false);
  child->AddComponent<Recorder>(&j, "c");
  world.StepFrames(3, kDt);
  EXPECT_TRUE(j.empty());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());

  parent->SetActive(true);
  EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable"}));
  j.clear();
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(j, (Journal{"c.OnDisable", "c.OnEnable"}));  // Awake never twice
}

TEST(Lifecycle, DisabledComponentGetsNoFramesButKeepsAwake) {
  Journal j;  // outlives the world, whose teardown still reports OnDestroy
  engine::World world;
  auto* o = world.CreateObject("a");
  auto* r = o->AddComponent<Recorder>(&j, "a");
  r->SetEnabled(false);
  j.clear();
  world.StepFrames(2, kDt);
  EXPECT_TRUE(j.empty());
  r->SetEnabled(true);
  world.Step(kDt);
  EXPECT_EQ(j, (Journal{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndTakesTheSubtree) {
  Journal j;  // outlives the world, whose teardown still reports OnDestroy
  engine::World world;
  auto* parent = world.CreateObject("p");
  auto* child = world.CreateObject("c", &parent->transform());
  parent->AddComponent<Recorder>(&j, "p");
  child->AddComponent<Recorder>(&j, "c");
  world.Step(kDt);
  j.clear();
  const auto childId = child->id();

  world.Destroy(parent);
  EXPECT_EQ(child->name(), "c");  // still there until the frame ends
  EXPECT_TRUE(j.empty());
  world.Step(kDt);  // the destroy queued outside a frame flushes at this frame's end
  EXPECT_EQ(j, (Journal{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "p.OnDisable", "c.OnDisable",
                        "p.OnDestroy", "c.OnDestroy"}));
  EXPECT_FALSE(world.IsAlive(childId));
  j.clear();
  world.Step(kDt);
  EXPECT_TRUE(j.empty());
}

TEST(Lifecycle, DestroyDuringUpdateKeepsTheFrameSafe) {
  struct Killer : engine::Component {
    engine::GameObject* victim = nullptr;
    void Update() override {
      if (victim) world().Destroy(victim);
      victim = nullptr;
    }
  };
  Journal j;  // outlives the world, whose teardown still reports OnDestroy
  engine::World world;
  auto* victim = world.CreateObject("v");
  victim->AddComponent<Recorder>(&j, "v", 10);  // runs after the killer
  world.CreateObject("k")->AddComponent<Killer>()->victim = victim;
  world.Step(kDt);
  // Destroyed objects still finish the frame they were destroyed in, then vanish.
  EXPECT_EQ(std::count(j.begin(), j.end(), "v.Update"), 1);
  EXPECT_EQ(j.back(), "v.OnDestroy");
  EXPECT_EQ(world.FindByName("v"), nullptr);
}

TEST(Lifecycle, ObjectsDestroyedFromOnDestroyAreGoneInTheSameFrame) {
  // Each link destroys the next from its OnDestroy: the whole chain must go with the frame.
  struct Link : engine::Component {
    engine::GameObject* next = nullptr;
    void OnDestroy() override {
      if (next) world().Destroy(next);
    }
  };
  Journal j;  // outlives the world, whose teardown still reports OnDestroy
  engine::World world;
  auto* a = world.CreateObject("a");
  auto* b = world.CreateObject("b");
  auto* c = world.CreateObject("c");
  a->AddComponent<Link>()->next = b;
  b->AddComponent<Link>()->next = c;
  c->AddComponent<Recorder>(&j, "c");
  const auto bId = b->id(), cId = c->id();
  world.Step(kDt);
  j.clear();

  world.Destroy(a);
  world.Step(kDt);
  EXPECT_FALSE(world.IsAlive(bId));
  EXPECT_FALSE(world.IsAlive(cId));
  EXPECT_EQ(j.back(), "c.OnDestroy");
  j.clear();
  world.Step(kDt);
  EXPECT_TRUE(j.empty());  // no frame for an object that should be gone
}

struct DelayedDestroyCase {
  const char* name;
  float timeScale;
  float delay;
  float stepped;  // unscaled seconds run after the call
  bool alive;
};

class DelayedDestroy : public ::testing::TestWithParam<DelayedDestroyCase> {};

TEST_P(DelayedDestroy, WaitsItsScaledSecondsThenTakesTheSubtree) {
  Journal j;  // outlives the world, whose teardown still reports OnDestroy
  engine::World world;
  auto* parent = world.CreateObject("p");
  auto* child = world.CreateObject("c", &parent->transform());
  child->AddComponent<Recorder>(&j, "c");
  const auto parentId = parent->id(), childId = child->id();
  world.time().timeScale = GetParam().timeScale;
  world.Destroy(parent, GetParam().delay);
  EXPECT_TRUE(world.IsAlive(parentId));  // a delayed destroy never acts at once
  world.StepSeconds(GetParam().stepped, 0.02f);
  EXPECT_EQ(world.IsAlive(parentId), GetParam().alive);
  EXPECT_EQ(world.IsAlive(childId), GetParam().alive);
  EXPECT_EQ(std::count(j.begin(), j.end(), "c.OnDestroy"), GetParam().alive ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Delays, DelayedDestroy,
                         ::testing::Values(DelayedDestroyCase{"JustBeforeItsTime", 1.0f, 0.5f, 0.46f, true},
                                           DelayedDestroyCase{"OnceItsTimeHasCome", 1.0f, 0.5f, 0.54f, false},
                                           DelayedDestroyCase{"HeldWhileThePauseLasts", 0.0001f, 0.5f, 2.0f, true},
                                           DelayedDestroyCase{"SlowedWithTheWorld", 0.5f, 0.5f, 0.9f, true},
                                           DelayedDestroyCase{"SlowTimeStillGetsThere", 0.5f, 0.5f, 1.1f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Lifecycle, DelayedDestroyOfAnObjectAlreadyGoneIsHarmless) {
  engine::World world;
  auto* o = world.CreateObject("o");
  const auto id = o->id();
  world.Destroy(o, 0.2f);
  world.Destroy(o);
  world.Step(kDt);
  EXPECT_FALSE(world.IsAlive(id));
  auto* later = world.CreateObject("later");
  world.StepSeconds(0.5f, 0.02f);  // the stale delayed entry must not touch anything else
  EXPECT_TRUE(world.IsAlive(later->id()));
}

TEST(Lifecycle, ExecutionOrderThenCreationOrder) {
  Journal j;  // outlives the world, whose teardown still reports OnDestroy
  engine::World world;
  world.CreateObject("a")->AddComponent<Recorder>(&j, "late", 100);
  world.CreateObject("b")->AddComponent<Recorder>(&j, "early", -100);
  world.CreateObject("c")->AddComponent<Recorder>(&j, "first0", 0);
  world.CreateObject("d")->AddComponent<Recorder>(&j, "second0", 0);
  world.Step(kDt);
  j.clear();
  world.Step(kDt);
  EXPECT_EQ(j, (Journal{"early.Update", "first0.Update", "second0.Update", "late.Update", "early.LateUpdate",
                        "first0.LateUpdate", "second0.LateUpdate", "late.LateUpdate"}));
}

TEST(Lifecycle, FixedStepsRunBeforeUpdateInTheirFrame) {
  Journal j;  // outlives the world, whose teardown still reports OnDestroy
  engine::World world;
  auto* r = world.CreateObject("a")->AddComponent<Recorder>(&j, "a");
  r->recordFixed = true;
  const float step = world.time().fixedDeltaTime;
  world.Step(step);
  j.clear();
  world.Step(step);  // exactly one fixed step falls in this frame
  world.Step(step);
  EXPECT_EQ(j, (Journal{"a.FixedUpdate", "a.Update", "a.LateUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

struct FixedCase {
  float timeScale;
  int frames;
  int expectedSteps;
};

class FixedSteps : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedSteps, RunOnScaledTimeWithAnAccumulator) {
  Journal j;  // outlives the world, whose teardown still reports OnDestroy
  engine::World world;
  auto* r = world.CreateObject("a")->AddComponent<Recorder>(&j, "a");
  world.time().timeScale = GetParam().timeScale;
  world.StepFrames(GetParam().frames, 0.01f);
  EXPECT_EQ(r->fixedSteps, GetParam().expectedSteps);
}

INSTANTIATE_TEST_SUITE_P(Scales, FixedSteps,
                         ::testing::Values(FixedCase{1.0f, 100, 50},  // 1 s of frames of 10 ms: 50 steps of 20 ms
                                           FixedCase{2.0f, 100, 100},
                                           FixedCase{0.0001f, 1000, 0}));  // paused: 0.001 s of scaled time

TEST(Time, ScaledUnscaledAndRealClocks) {
  engine::World world;
  world.time().timeScale = 0.5f;
  world.StepFrames(10, 0.1f);
  EXPECT_NEAR(world.time().time, 0.5f, 1e-4f);
  EXPECT_NEAR(world.time().unscaledTime, 1.0f, 1e-4f);
  EXPECT_NEAR(world.time().realtimeSinceStartup, 1.0, 1e-4);
  world.Step(5.0f);  // a stall is clamped so the simulation never explodes
  EXPECT_NEAR(world.time().unscaledTime, 1.1f, 1e-4f);
}

TEST(Hierarchy, FindComponentsInChildrenAndParentsRespectsInactive) {
  struct Marker : engine::Component {};
  engine::World world;
  auto* root = world.CreateObject("root");
  auto* mid = world.CreateObject("mid", &root->transform());
  auto* leaf = world.CreateObject("leaf", &mid->transform());
  auto* m = leaf->AddComponent<Marker>();
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), m);
  EXPECT_EQ(leaf->GetComponentInParent<Marker>(), m);
  mid->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(true), m);
  EXPECT_EQ(root->transform().Find("mid/leaf"), &leaf->transform());
  EXPECT_EQ(root->transform().Find("leaf"), nullptr);  // direct children only
}

}  // namespace

namespace {

struct LateService : engine::WorldService {
  int updates = 0;
  void PostUpdate() override { ++updates; }
};

struct ServiceMaker : engine::Component {
  void Update() override {
    for (int i = 0; i < 1; ++i) world().Service<LateService>();
  }
};

TEST(Services, AddedInsideAFrameJoinFromTheNextFrame) {
  engine::World world;
  world.CreateObject("m")->AddComponent<ServiceMaker>();
  world.Step(1.0f / 60);  // adds the service during Update: the frame's loops must survive
  auto* s = world.GetService<LateService>();
  ASSERT_NE(s, nullptr);
  world.Step(1.0f / 60);
  EXPECT_GE(s->updates, 1);
}

}  // namespace
