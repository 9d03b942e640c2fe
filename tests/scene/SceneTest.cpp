/*
 * Checks when a scene switch takes effect, using scenes 0 and 1 of the fixture data. Static
 * counters record how many components woke and were destroyed, so a test can tell a scene that is
 * merely loaded from one that is active. The tests cover a held asynchronous load, scene numbers
 * that do not exist, and a load requested from inside Update.
 */
#include <gtest/gtest.h>

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"

namespace {

struct Counter : engine::Component {
  static inline int awakes = 0;
  static inline int destroys = 0;
  void Awake() override { ++awakes; }
  void OnDestroy() override { ++destroys; }
};

class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ComponentRegistry::Register<Counter>("Counter");
    // The counters are static and outlive a test, so each test has to start them from zero.
    Counter::awakes = Counter::destroys = 0;
  }
  engine::World world{engine::WorldConfig{1, FIXTURE_ROOT}};
  engine::SceneManager& scenes = world.Service<engine::SceneManager>();
};

TEST_F(Scenes, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  ASSERT_TRUE(scenes.LoadScene(0));
  auto* persistent = world.CreateObject("Platform");
  world.DontDestroyOnLoad(*persistent);
  EXPECT_NE(world.FindByName("LoadingUI"), nullptr);

  engine::AsyncOperation& op = scenes.LoadSceneAsync(1);
  op.allowSceneActivation = false;
  world.StepFrames(10, 0.02f);
  EXPECT_FLOAT_EQ(op.progress(), 0.9f);
  EXPECT_FALSE(op.isDone());
  EXPECT_EQ(scenes.activeSceneIndex(), 0);
  // This is still the one Counter of scene 0: nothing in scene 1 may wake while activation is
  // held.
  EXPECT_EQ(Counter::awakes, 1);

  op.allowSceneActivation = true;
  world.Step(0.02f);
  EXPECT_TRUE(op.isDone());
  EXPECT_FLOAT_EQ(op.progress(), 1.0f);
  EXPECT_EQ(scenes.activeSceneIndex(), 1);
  EXPECT_EQ(world.FindByName("LoadingUI"), nullptr);
  EXPECT_NE(world.FindByName("Managers"), nullptr);
  EXPECT_NE(world.FindByName("Platform"), nullptr);
  // One Counter woke per scene, 1 + 1 = 2, and the switch destroyed the one in scene 0.
  EXPECT_EQ(Counter::awakes, 2);
  EXPECT_EQ(Counter::destroys, 1);
}

TEST_F(Scenes, UnknownSceneIsAnErrorNotACrash) {
  EXPECT_FALSE(scenes.LoadScene(7));
  engine::AsyncOperation& op = scenes.LoadSceneAsync(5);
  world.Step(0.02f);
  // The failure arrives through the operation, which finishes and carries an error text.
  EXPECT_TRUE(op.isDone());
  EXPECT_FALSE(op.error().empty());
}

}  // namespace

namespace {

struct SceneSwitcher : engine::Component {
  bool asked = false;
  bool result = false;
  void Update() override {
    if (asked) return;
    asked = true;
    result = engine::SceneManager::Get().LoadScene(1);
  }
};

TEST_F(Scenes, ALoadAskedInsideAFrameSwitchesAtTheStartOfTheNext) {
  ASSERT_TRUE(scenes.LoadScene(0));
  engine::GameObject* ui = world.FindByName("LoadingUI");
  ASSERT_NE(ui, nullptr);
  auto* switcher = ui->AddComponent<SceneSwitcher>();
  world.Step(0.02f);  // asks during Update: the loading scene lives through this frame
  // Read before the switch, which destroys LoadingUI and this component with it.
  EXPECT_TRUE(switcher->result);
  EXPECT_EQ(scenes.activeSceneIndex(), 0);
  world.Step(0.02f);  // parsed
  world.Step(0.02f);  // switched before any component ran
  EXPECT_EQ(scenes.activeSceneIndex(), 1);
  EXPECT_EQ(world.FindByName("LoadingUI"), nullptr);
  EXPECT_EQ(Counter::destroys, 1);
}

}  // namespace
