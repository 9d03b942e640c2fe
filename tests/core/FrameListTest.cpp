// What a frame calls when components change state inside it: a component switched on behind
// the one running is called in the same walk, one before it waits for the next frame; pooled
// objects never handed out get no Start; classes get only the calls they define.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/World.h"
#include "tests/core/Recorder.h"

using testing_support::Journal;
using testing_support::Recorder;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Runs a callback from inside the Update walk, which is how the tests change other components in
// the middle of a frame.
struct Driver : engine::Component {
  std::function<void()> onUpdate;
  void Update() override {
    if (onUpdate) onUpdate();
    // Makes the callback run once. It is cleared here and not by the callback itself, which would
    // destroy the function while it is still executing.
    onUpdate = nullptr;
  }
};

// The target's state when the measured frame begins. Disabled switches off the component, Inactive
// the whole object.
enum class Before { Running, Disabled, Inactive };
enum class Act { Enable, Disable, DisableThenEnable, Activate, DeactivateThenActivate, AddEarlierOnes };

struct MidFrameCase {
  const char* name;
  Before before;
  Act act;
  // Lower orders run earlier, so 10 puts the target after the driver in the walk and -10 before
  // it.
  int targetOrder;  // the driver runs at 0
  int updatesThisFrame;
};

class MidFrame : public ::testing::TestWithParam<MidFrameCase> {};

// Two frames set up the starting state, the third makes the change from inside the walk and counts
// the calls, and the fourth shows what lasts.
TEST_P(MidFrame, ChangesBehindTheWalkRunThisFrameChangesBeforeItNext) {
  const MidFrameCase c = GetParam();
  Journal j;  // outlives the world, whose teardown still reports OnDestroy
  engine::World world;
  auto* driver = world.CreateObject("d")->AddComponent<Driver>();
  engine::GameObject* target = world.CreateObject("t");
  auto* t = target->AddComponent<Recorder>(&j, "t", c.targetOrder);
  engine::GameObject* extra = world.CreateObject("x");
  for (int i = 0; i < 3; ++i) extra->AddComponent<Recorder>(&j, "x", -5);
  // Starts all components now, so the frames measured later show only the effect of switching and
  // not of a first Start.
  world.Step(kDt);  // everyone started
  extra->SetActive(false);
  if (c.before == Before::Disabled) t->SetEnabled(false);
  if (c.before == Before::Inactive) target->SetActive(false);
  // Lets the walk run once with the target switched off, so the change is made from a settled
  // state.
  world.Step(kDt);

  driver->onUpdate = [&] {
    switch (c.act) {
      case Act::Enable:
        t->SetEnabled(true);
        break;
      case Act::Disable:
        t->SetEnabled(false);
        break;
      // Off and on again within one callback must neither lose the target's call nor give it a
      // second one.
      case Act::DisableThenEnable:
        t->SetEnabled(false);
        t->SetEnabled(true);
        break;
      case Act::Activate:
        target->SetActive(true);
        break;
      case Act::DeactivateThenActivate:
        target->SetActive(false);
        target->SetActive(true);
        break;
      // Orders -5 and -7 both land ahead of the driver while the walk stands on it. The walk has
      // to keep its place: the driver must not run again and the target at 10 must not be skipped.
      case Act::AddEarlierOnes:
        extra->SetActive(true);  // three components land before the driver in the walk
        for (int i = 0; i < 4; ++i) world.CreateObject("n")->AddComponent<Recorder>(&j, "n", -7);
        break;
    }
  };
  j.clear();
  world.Step(kDt);
  EXPECT_EQ(std::count(j.begin(), j.end(), "t.Update"), c.updatesThisFrame);
  EXPECT_EQ(std::count(j.begin(), j.end(), "x.Update"), 0);  // switched on before the driver: next frame
  // A component added during Update has had no Start, and it gets no Update before that.
  EXPECT_EQ(std::count(j.begin(), j.end(), "n.Update"), 0);  // not started yet
  EXPECT_EQ(driver->onUpdate, nullptr);                      // the driver ran once

  j.clear();
  world.Step(kDt);
  // Disable is the only act that leaves the target off. After the others it runs exactly once,
  // wherever it stands in the order.
  const bool runs = c.act != Act::Disable;
  EXPECT_EQ(std::count(j.begin(), j.end(), "t.Update"), runs ? 1 : 0);
  EXPECT_EQ(std::count(j.begin(), j.end(), "x.Update"), c.act == Act::AddEarlierOnes ? 3 : 0);
}

// A target at -10 has already had its turn when the driver acts. Disabling it therefore still
// counts 1, and enabling it counts 0 until the next frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, MidFrame,
    ::testing::Values(MidFrameCase{"EnableBehind", Before::Disabled, Act::Enable, 10, 1},
                      MidFrameCase{"EnableBefore", Before::Disabled, Act::Enable, -10, 0},
                      MidFrameCase{"DisableBehind", Before::Running, Act::Disable, 10, 0},
                      MidFrameCase{"DisableBefore", Before::Running, Act::Disable, -10, 1},
                      MidFrameCase{"FlickerBehind", Before::Running, Act::DisableThenEnable, 10, 1},
                      MidFrameCase{"FlickerBefore", Before::Running, Act::DisableThenEnable, -10, 1},
                      MidFrameCase{"ActivateBehind", Before::Inactive, Act::Activate, 10, 1},
                      MidFrameCase{"ActivateBefore", Before::Inactive, Act::Activate, -10, 0},
                      MidFrameCase{"ReactivateBehind", Before::Running, Act::DeactivateThenActivate, 10, 1},
                      MidFrameCase{"InsertBeforeTheWalk", Before::Running, Act::AddEarlierOnes, 10, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameLists, PooledObjectsStartOnlyWhenFirstHandedOutAndOnlyOnce) {
  Journal j;  // outlives the world, whose teardown still reports OnDestroy
  engine::World world;
  engine::GameObject* pooled = world.CreateObject("p");
  pooled->AddComponent<Recorder>(&j, "p");
  pooled->SetActive(false);  // filled into the pool before its first frame
  world.StepFrames(3, kDt);
  // Awake and OnEnable come as the component is added and OnDisable as it is switched off. The
  // three frames add nothing, not even Start.
  EXPECT_EQ(j, (Journal{"p.Awake", "p.OnEnable", "p.OnDisable"}));
  j.clear();

  // Switched on twice before the frame, yet the journal below holds a single Start.
  pooled->SetActive(true);
  pooled->SetActive(false);
  pooled->SetActive(true);
  world.Step(kDt);
  EXPECT_EQ(j, (Journal{"p.OnEnable", "p.OnDisable", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
  j.clear();
  pooled->SetActive(false);
  pooled->SetActive(true);
  world.Step(kDt);
  // Start belongs to the component's whole life, not to each time it is handed out, so reuse shows
  // only the enable and disable calls.
  EXPECT_EQ(j, (Journal{"p.OnDisable", "p.OnEnable", "p.Update", "p.LateUpdate"}));
}

TEST(FrameLists, StartsInExecutionOrderAndComponentsAddedByStartRunThisFrame) {
  // Adds a component while the world is still going through its Starts.
  struct Spawner : Recorder {
    using Recorder::Recorder;
    void Start() override {
      // Called first so that the spawner's own Start is in the journal before the new component's
      // Awake.
      Recorder::Start();
      gameObject().AddComponent<Recorder>(journal, "born", -50);
    }
    Journal* journal = nullptr;
  };
  Journal j;  // outlives the world, whose teardown still reports OnDestroy
  engine::World world;
  world.CreateObject("b")->AddComponent<Recorder>(&j, "b", 5);
  auto* s = world.CreateObject("s")->AddComponent<Spawner>(&j, "s", -5);
  // Adding the component does not call Start, so there is still time to set the pointer before the
  // first step uses it.
  s->journal = &j;
  j.clear();
  world.Step(kDt);
  // The spawner at -5 starts before b at 5. The new component wakes at once, but its Start comes
  // after b's although its order is -50. From Update on, order alone decides: -50, -5, 5.
  EXPECT_EQ(j, (Journal{"s.Start", "born.Awake", "born.OnEnable", "b.Start", "born.Start", "born.Update", "s.Update",
                        "b.Update", "born.LateUpdate", "s.LateUpdate", "b.LateUpdate"}));
}

// Two classes override a single call each. The third overrides nothing itself, so it is called
// only if what it inherits from Recorder counts.
TEST(FrameLists, EachClassGetsTheCallsItOrAnAncestorDefines) {
  struct LateOnly : engine::Component {
    int late = 0;
    void LateUpdate() override { ++late; }
  };
  struct FixedOnly : engine::Component {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
  };
  struct Inherits : Recorder {
    using Recorder::Recorder;
  };
  Journal j;  // outlives the world, whose teardown still reports OnDestroy
  engine::World world;
  auto* o = world.CreateObject("o");
  auto* late = o->AddComponent<LateOnly>();
  auto* fixed = o->AddComponent<FixedOnly>();
  o->AddComponent<Inherits>(&j, "i");
  // Frames as long as the fixed step make the number of fixed steps equal the number of frames.
  const float step = world.time().fixedDeltaTime;
  world.StepFrames(5, step);  // one fixed step a frame
  EXPECT_EQ(late->late, 5);
  EXPECT_EQ(fixed->fixed, 5);
  EXPECT_EQ(std::count(j.begin(), j.end(), "i.Update"), 5);
  EXPECT_EQ(std::count(j.begin(), j.end(), "i.LateUpdate"), 5);
  // Switching off the object stops all its components, so both counters stay at 5.
  o->SetActive(false);
  world.StepFrames(2, step);
  EXPECT_EQ(late->late, 5);
  EXPECT_EQ(fixed->fixed, 5);
}

TEST(FrameLists, TearingDownAWorldOfPooledObjectsDestroysEachOnce) {
  Journal j;  // outlives the world
  {
    engine::World world;
    for (int i = 0; i < 50; ++i) {
      engine::GameObject* o = world.CreateObject("p");
      o->AddComponent<Recorder>(&j, "p");
      // Half of the objects, those with an odd index, are already off when the world goes.
      if (i % 2) o->SetActive(false);
    }
    world.Step(kDt);
    // Drops the 25 OnDisable calls made while filling the pool, so only those of the teardown are
    // counted.
    j.clear();
  }
  // Inactive objects get OnDestroy too, but OnDisable goes only to the 25 that were still active.
  EXPECT_EQ(std::count(j.begin(), j.end(), "p.OnDestroy"), 50);
  EXPECT_EQ(std::count(j.begin(), j.end(), "p.OnDisable"), 25);
}

// Writes its tag into a shared log after each update, so the log shows the order in which services
// run.
struct Ordered : engine::WorldService {
  Ordered(std::vector<std::string>* log, std::string tag, int priority)
      : log(log), tag(std::move(tag)), priority(priority) {}
  int Priority() const override { return priority; }
  void PostUpdate() override { log->push_back(tag); }
  std::vector<std::string>* log;
  std::string tag;
  int priority;
};
// Services are looked up by type, so each number gives a separate type with the same behaviour,
// and one world can hold several.
template <int N>
struct OrderedN : Ordered {
  using Ordered::Ordered;
};

struct ServiceAdder : engine::Component {
  std::vector<std::string>* log = nullptr;
  void Update() override {
    // The lookup makes this happen once: from the next frame on the service is found. Without a
    // log nothing is added.
    if (log && !world().GetService<OrderedN<4>>()) world().AddService<OrderedN<4>>(log, "mid-frame", -5);
  }
};

TEST(FrameLists, ServicesRunByPriorityThenByArrival) {
  std::vector<std::string> log;
  engine::World world;
  world.AddService<OrderedN<0>>(&log, "b0", 10);
  world.AddService<OrderedN<1>>(&log, "a", -1);
  world.AddService<OrderedN<2>>(&log, "b1", 10);
  world.AddService<OrderedN<3>>(&log, "c", 0);
  world.CreateObject("adder")->AddComponent<ServiceAdder>()->log = &log;
  world.Step(kDt);  // the service added during Update joins the order from the next frame
  // The late service runs at the end of the frame it joined, although its -5 is the lowest
  // priority value. b0 and b1 share 10 and keep the order they were added in.
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "b0", "b1", "mid-frame"}));
  log.clear();
  world.Step(kDt);
  // Now it is sorted in, and -5 puts it ahead of a at -1.
  EXPECT_EQ(log, (std::vector<std::string>{"mid-frame", "a", "c", "b0", "b1"}));
}

// Each service overrides one call and counts it, so a call that is not passed on shows as a wrong
// number.
TEST(FrameLists, ServicesGetEachCallTheirClassDefines) {
  struct Fixed : engine::WorldService {
    int steps = 0;
    void FixedStep() override { ++steps; }
  };
  struct Watcher : engine::WorldService {
    int destroyed = 0;
    void OnObjectDestroyed(engine::GameObject&) override { ++destroyed; }
  };
  struct Drawer : engine::WorldService {
    int renders = 0;
    void Render() override { ++renders; }
  };
  engine::World world;
  auto& fixed = world.AddService<Fixed>();
  auto& watcher = world.AddService<Watcher>();
  auto& drawer = world.AddService<Drawer>();
  engine::GameObject* parent = world.CreateObject("p");
  // Made a child of the first object, so destroying the parent has to report both.
  world.CreateObject("c", &parent->transform());
  const float step = world.time().fixedDeltaTime;
  world.StepFrames(3, step);
  world.Destroy(parent);
  world.Step(step);
  // Three frames before the Destroy and one after it, each exactly one fixed step long.
  EXPECT_EQ(fixed.steps, 4);
  EXPECT_EQ(drawer.renders, 4);
  EXPECT_EQ(watcher.destroyed, 2);  // the object and its child
}

}  // namespace
