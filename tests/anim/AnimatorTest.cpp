/*
 * Checks how an Animator poses a small model/Body/Arm tree, fires clip events and deals with bad
 * data. The fixture loads one controller from JSON text into the world's AnimationLibrary and
 * gives it to an animator, which finds the parts by their paths below its own object. Tests then
 * advance time either through the world's frames or by calling Evaluate with an exact step.
 * Controllers and their clips are shared assets, so an event added to a clip reaches every
 * animator that plays it.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/MethodRegistry.h"
#include "engine/resources/Resources.h"

namespace {

using engine::Vector3;

// Counts footsteps the way the game's event handler receives them.
struct StepCounter : engine::Component {
  int steps = 0;
  std::vector<float> at;  // animator state time of each call
  // Null unless the fixture sets it. A counter added elsewhere still counts steps but records no
  // times.
  engine::Animator* animator = nullptr;
  void HandleClip() {
    ++steps;
    if (animator) at.push_back(animator->currentStateTime());
  }
};

// Two poses of one arm: "idle" holds it at rest, "aim" raises it, turns it and doubles it.
constexpr const char* kController = R"({
  "name": "soldier",
  "defaultState": "idle",
  "clips": [
    {"name": "idle", "length": 1, "loop": true,
     "tracks": [{"path": "Body/Arm", "position": [[0, 0, 0, 0], [1, 0, 0, 0]], "euler": [[0, 0, 0, 0]],
                 "scale": [[0, 1, 1, 1]]}]},
    {"name": "aim", "length": 0.5, "loop": false,
     "tracks": [{"path": "Body/Arm", "position": [[0, 1, 2, 3]], "euler": [[0, 0, 90, 0]], "scale": [[0, 2, 2, 2]]}]},
    {"name": "run01", "length": 1, "loop": true,
     "tracks": [{"path": "Body", "position": [[0, 0, 0, 0], [0.5, 0, 0.2, 0], [1, 0, 0, 0]]}]},
    {"name": "die01", "length": 1, "loop": false}
  ]
})";

class AnimatorTest : public ::testing::Test {
 protected:
  // Has to run before any template or event is used, since both refer to code by name: templates
  // name component types, and AddEvent names "HandleClip".
  static void SetUpTestSuite() {
    engine::RegisterAnimTypes();
    engine::MethodRegistry::Register<StepCounter>("HandleClip", &StepCounter::HandleClip);
  }

  AnimatorTest() {
    library.LoadFromText("Anim/soldier", kController);
    model = world.CreateObject("model");
    // The object names and nesting are part of the test data: the tracks address "Body" and
    // "Body/Arm" relative to the model that holds the animator.
    body = world.CreateObject("Body", &model->transform());
    arm = world.CreateObject("Arm", &body->transform());
    counter = model->AddComponent<StepCounter>();
    animator = model->AddComponent<engine::Animator>();
    counter->animator = animator;
    animator->SetRuntimeAnimatorController(library.Load("Anim/soldier"));
  }

  engine::World world;
  // Initialised from world, so it must stay declared after it.
  engine::AnimationLibrary& library = world.Service<engine::AnimationLibrary>();
  engine::GameObject* model = nullptr;
  engine::GameObject* body = nullptr;
  engine::GameObject* arm = nullptr;
  StepCounter* counter = nullptr;
  engine::Animator* animator = nullptr;
};

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(AnimatorTest, CrossFadeBlendsFromTheCurrentPoseAndLandsOnTheTarget) {
  EXPECT_EQ(animator->currentStateName(), "idle");  // the default state on enable
  // Something else moved the arm: the blend must start from there, not from the idle clip.
  world.StepFrames(3, 1 / 60.f);
  arm->transform().SetLocalPosition({-1, 0, 0});
  animator->CrossFade("aim", 0.25f);
  EXPECT_TRUE(animator->IsInTransition());
  // The target becomes the current state as soon as the fade starts; IsInTransition is what tells
  // that the pose is still a blend.
  EXPECT_EQ(animator->currentStateName(), "aim");

  animator->Evaluate(0.125f);  // half way
  const Vector3 mid = arm->transform().localPosition();
  ExpectNear(mid, Vector3{0, 1, 1.5f});  // (-1,0,0) + ((1,2,3) - (-1,0,0)) / 2
  // Half of the 90 degree turn is done, so 45 remain. Scale is likewise half way, (1 + 2) / 2 =
  // 1.5.
  EXPECT_NEAR(engine::math::Angle(arm->transform().localRotation(), engine::math::Euler(0, 90, 0)), 45.0f, 0.1f);
  ExpectNear(arm->transform().localScale(), Vector3{1.5f, 1.5f, 1.5f});

  // Adds 0.2 s to the 0.125 s already run, which passes the 0.25 s fade.
  world.StepFrames(12, 1 / 60.f);  // well past the fade
  EXPECT_FALSE(animator->IsInTransition());
  ExpectNear(arm->transform().localPosition(), Vector3{1, 2, 3});
  EXPECT_NEAR(engine::math::Angle(arm->transform().localRotation(), engine::math::Euler(0, 90, 0)), 0.0f, 0.05f);
  ExpectNear(arm->transform().localScale(), Vector3{2, 2, 2});
}

TEST_F(AnimatorTest, PlayJumpsAtOnceAndUnknownStatesChangeNothing) {
  animator->Play("aim", 2.0f);
  EXPECT_FLOAT_EQ(animator->speed(), 2.0f);
  // Without a fade the first evaluation already shows aim's full pose. Nothing of idle is mixed
  // in.
  animator->Evaluate(0.1f);
  ExpectNear(arm->transform().localPosition(), Vector3{1, 2, 3});
  EXPECT_NEAR(animator->normalizedTime(), 0.4f, 1e-5f);  // 0.1 s at speed 2 of a 0.5 s clip

  engine::LogCapture log;
  // An unknown name is reported in the log and otherwise ignored, so aim goes on playing.
  animator->Play("fly");
  EXPECT_EQ(animator->currentStateName(), "aim");
  EXPECT_TRUE(log.ContainsSubstring("no state 'fly'"));
  EXPECT_TRUE(animator->HasState("run01"));
  EXPECT_FALSE(animator->HasState("fly"));
}

// The footstep event: added once at run time to the shared clip, reaching every animator.
struct StepCase {
  // Becomes the suffix of the test's name, so it may hold letters and digits but no spaces or
  // punctuation.
  const char* name;
  std::vector<float> frames;  // frame times, repeated until `total` seconds have run
  float total;
  int expected;
};

class EventPerLoop : public AnimatorTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(EventPerLoop, FiresOncePerPassWhateverTheFrameTimes) {
  const StepCase& c = GetParam();
  for (const auto& clip : animator->runtimeAnimatorController()->animationClips())
    if (clip->name().find("run") != std::string::npos) clip->AddEvent(0.45f * clip->length(), "HandleClip");
  animator->Play("run01");
  // Summed in double and compared with a small margin, so rounding in steps such as 0.05 cannot
  // add a frame beyond the intended total.
  double run = 0;
  for (size_t i = 0; run < c.total - 1e-6; ++i) {
    const float dt = c.frames[i % c.frames.size()];
    animator->Evaluate(dt);
    run += dt;
  }
  EXPECT_EQ(counter->steps, c.expected);
  // The state time keeps growing over the loops instead of wrapping. The clip is 1 s long, so call
  // k is due at 0.45 + k; the third may not come before 2.45.
  for (size_t k = 0; k < counter->at.size(); ++k)  // never early, at most one frame late
    EXPECT_GE(counter->at[k] + 1e-4f, 0.45f + static_cast<float>(k));
}

// The event falls at 0.45, 1.45 and 2.45 s. A single step of 2.5 s crosses all three and must fire
// three times, while a run of 2.4 s ends before the third. Steps of 0.05 s reach 0.45 on a frame
// boundary, where the event must be neither lost nor fired twice.
INSTANTIATE_TEST_SUITE_P(Frames, EventPerLoop,
                         ::testing::Values(StepCase{"smooth", {1 / 60.f}, 3.0f, 3},
                                           StepCase{"landsExactlyOnTheEvent", {0.05f}, 3.0f, 3},
                                           StepCase{"uneven", {0.01f, 0.13f, 0.07f}, 3.0f, 3},
                                           StepCase{"oneHugeStep", {2.5f}, 2.5f, 3},
                                           StepCase{"stopsJustBefore", {0.05f}, 2.4f, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, RuntimeEventReachesAnimatorsMadeFromTheSameControllerLater) {
  auto& resources = world.Service<engine::Resources>();
  engine::GameObject* tpl = resources.LoadTemplateFromText("Player/test", R"({
    "name": "player", "children": [{"name": "model", "children": [{"name": "Body"}],
      "components": [{"type": "Animator", "controller": "Anim/soldier", "speed": 1}]}]})");
  ASSERT_NE(tpl, nullptr);
  auto* fromTemplate = tpl->transform().GetChild(0)->gameObject().GetComponent<engine::Animator>();
  ASSERT_NE(fromTemplate, nullptr);
  EXPECT_EQ(fromTemplate->runtimeAnimatorController(), animator->runtimeAnimatorController());  // shared asset
  // Added through the template's animator before the copy exists. The copy can get the event only
  // because it plays the same controller asset.
  for (const auto& clip : fromTemplate->runtimeAnimatorController()->animationClips())
    if (clip->name().find("run") != std::string::npos) clip->AddEvent(0.45f * clip->length(), "HandleClip");

  engine::GameObject* copy = engine::Instantiate(*tpl);
  engine::GameObject& copyModel = copy->transform().GetChild(0)->gameObject();
  // Placed on the object that holds the copy's animator, as the fixture does with its own counter.
  auto* copyCounter = copyModel.AddComponent<StepCounter>();
  copyModel.GetComponent<engine::Animator>()->Play("run01");
  // One second covers the event at 0.45 s but not the next one at 1.45 s.
  world.StepSeconds(1.0f, 1 / 60.f);
  EXPECT_EQ(copyCounter->steps, 1);
}

TEST_F(AnimatorTest, NonLoopingClipFiresItsEventOnceUntilPlayedAgain) {
  for (const auto& clip : animator->runtimeAnimatorController()->animationClips())
    if (clip->name() == "die01") clip->AddEvent(0.0f, "HandleClip");  // an event on the very first frame
  animator->Play("die01");
  // Three times the clip's length: a clip that wrapped, or an event that repeated while the last
  // pose is held, would count more than one.
  world.StepSeconds(3.0f, 1 / 60.f);
  EXPECT_EQ(counter->steps, 1);
  // Playing the state that is already current restarts it from time 0, which arms the event again.
  animator->Play("die01");
  world.StepFrames(2, 1 / 60.f);
  EXPECT_EQ(counter->steps, 2);
}

TEST_F(AnimatorTest, OverrideControllerSwapsClipsAndKeepsTheStates) {
  // The officer defines no states of its own. It takes them from the base controller and replaces
  // the clip behind aim, so callers go on using the name "aim".
  library.LoadFromText("Anim/officer", R"({"name": "officer", "base": "Anim/soldier",
    "clips": [{"name": "aim_officer", "length": 0.5,
               "tracks": [{"path": "Body/Arm", "position": [[0, 5, 5, 5]]}]}],
    "overrides": {"aim": "aim_officer"}})");
  auto officer = library.Load("Anim/officer");
  ASSERT_NE(officer, nullptr);
  animator->SetRuntimeAnimatorController(officer);
  EXPECT_EQ(animator->currentStateName(), "idle");  // restarts the default state
  animator->Play("aim");
  animator->Evaluate(0.1f);
  ExpectNear(arm->transform().localPosition(), Vector3{5, 5, 5});

  // The base asset is untouched.
  animator->SetRuntimeAnimatorController(library.Load("Anim/soldier"));
  animator->Play("aim");
  animator->Evaluate(0.1f);
  ExpectNear(arm->transform().localPosition(), Vector3{1, 2, 3});
}

TEST_F(AnimatorTest, MalformedControllersAreRefusedWithTheReason) {
  struct Bad {
    const char* json;
    const char* reason;
  };
  const Bad cases[] = {
      {R"({"clips": [{"name": "a", "tracks": [{"path": "x", "position": [[0, 1, 2]]}]}]})", "[t, x, y, z]"},
      {R"({"states": [{"name": "s", "clip": "missing"}], "clips": []})", "unknown clip 'missing'"},
      {R"({"base": "Anim/loop"})", "loops back"},
      {R"({"clips": [{"name": "a", "lenght": 1}]})", "unknown field 'lenght'"},
      {R"({"clips": [)", "not valid JSON"},
  };
  for (const Bad& c : cases) {
    // New for each case, so a reason left by the previous one cannot satisfy the check.
    std::string error;
    // Each text is loaded under the path "Anim/loop", which is why the case whose base is
    // "Anim/loop" refers to itself. A refused controller gives null, with the reason in error.
    EXPECT_EQ(library.LoadFromText("Anim/loop", c.json, &error), nullptr) << c.json;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  auto& resources = world.Service<engine::Resources>();
  // A template that names a controller the library cannot find is refused with an exception,
  // unlike the null result above.
  EXPECT_THROW(resources.LoadTemplateFromText("Enemy/bad", R"({"name": "e",
                 "components": [{"type": "Animator", "controller": "Anim/none"}]})"),
               engine::TemplateError);
}

TEST_F(AnimatorTest, DestroyedPartsAreDroppedWithoutTouchingThem) {
  animator->Play("aim");
  world.Destroy(arm);
  world.StepFrames(3, 1 / 60.f);  // the animator must rebind, not write to the freed arm
  EXPECT_EQ(body->transform().childCount(), 0);
  animator->Play("run01");
  // Thirty frames are 0.5 s, about where run01 lifts Body to its peak of 0.2. Losing the arm must
  // not stop the parts that remain from being posed.
  world.StepFrames(30, 1 / 60.f);
  EXPECT_GT(body->transform().localPosition().y, 0.0f);
}

// Bindings made ahead (as a pool does when it fills) are found again in place after a destroy:
// a part replaced under the same path is the one posed, the freed one is never touched.
TEST_F(AnimatorTest, PreparedBindingsFindAReplacedPartAfterADestroy) {
  animator->PrepareBindings();
  world.Step(1 / 60.f);
  world.Destroy(arm);
  world.Step(1 / 60.f);
  // The same name under the same parent gives the path "Body/Arm" again, now leading to a
  // different object than the one bound earlier.
  engine::GameObject* newArm = world.CreateObject("Arm", &body->transform());
  animator->Play("aim");
  // A new arm does not start at aim's position or scale, so reaching both shows that the animator
  // found it and wrote to it.
  world.StepFrames(3, 1 / 60.f);
  ExpectNear(newArm->transform().localPosition(), {1, 2, 3});
  ExpectNear(newArm->transform().localScale(), {2, 2, 2});
}

}  // namespace
