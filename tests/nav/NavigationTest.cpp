#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavTypes.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/resources/Resources.h"

namespace {

using engine::Navigation;
using engine::NavMeshAgent;
using engine::NavSource;
using engine::Quaternion;
using engine::Vector3;

constexpr float kFrame = 1 / 60.0f;
const Quaternion kIdentity(1, 0, 0, 0);

// A 20 x 20 floor with its top at y = 0 and a wall across the middle, x = 0, from z = -6 to 6.
class NavigationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(nav().Build({NavSource::Box({0, -0.5f, 0}, kIdentity, {20, 1, 20}),
                             NavSource::Box({0, 1, 0}, kIdentity, {1, 2, 12}, NavSource::Area::Obstacle)}));
  }
  Navigation& nav() { return world.Service<Navigation>(); }
  NavMeshAgent* Agent(const Vector3& at) {
    engine::GameObject* o = world.CreateObject("walker");
    o->transform().SetPosition(at);
    return o->AddComponent<NavMeshAgent>(0.5f);
  }
  // Steps frames until the agent has arrived or `seconds` pass; returns the frames taken.
  int WalkUntilArrived(NavMeshAgent* a, float seconds, std::vector<Vector3>* trail = nullptr) {
    const int frames = static_cast<int>(seconds / kFrame);
    for (int i = 1; i <= frames; ++i) {
      world.Step(kFrame);
      if (trail) trail->push_back(a->transform().position());
      if (a->remainingDistance() == 0) return i;
    }
    return -1;
  }

  engine::World world;
};

TEST_F(NavigationTest, AgentWalksRoundTheWallToItsDestination) {
  NavMeshAgent* a = Agent({-5, 0, 0});
  a->SetSpeed(4);
  const Vector3 goal(5, 0, 0);
  ASSERT_TRUE(a->SetDestination(goal));
  EXPECT_TRUE(a->hasPath());
  // Round the wall end (z = 6, kept half a metre away): longer than the straight 10 m.
  const float planned = a->remainingDistance();
  EXPECT_GT(planned, 2 * std::sqrt(25.0f + 42.25f) - 0.5f);
  EXPECT_LT(planned, 2 * std::sqrt(25.0f + 49.0f) + 0.5f);

  std::vector<Vector3> trail;
  const int frames = WalkUntilArrived(a, 10, &trail);
  ASSERT_GT(frames, 0) << "did not arrive";
  const Vector3 end = a->transform().position();
  EXPECT_NEAR(end.x, goal.x, 0.05f);
  EXPECT_NEAR(end.z, goal.z, 0.05f);
  EXPECT_NEAR(end.y, 0, 0.15f);
  // At 4 m/s over the planned path, give or take a frame or two of turning.
  EXPECT_NEAR(frames * kFrame, planned / 4, 0.1f);
  float furthest = 0;
  for (const Vector3& p : trail) {
    furthest = std::max(furthest, std::abs(p.z));
    // Kept about a radius (0.5) away from the wall, give or take a voxel.
    const float clearance = std::hypot(std::max(std::abs(p.x) - 0.5f, 0.0f), std::max(std::abs(p.z) - 6, 0.0f));
    ASSERT_GT(clearance, 0.4f) << "too close to the wall at " << p.x << ", " << p.z;
  }
  EXPECT_GT(furthest, 6.0f);
  // Standing at the goal it stays there, facing the way it last walked (down +x, -z side).
  world.StepFrames(30, kFrame);
  EXPECT_EQ(a->transform().position(), end);
  EXPECT_EQ(a->velocity(), Vector3(0));
  const Vector3 facing = a->transform().forward();
  EXPECT_GT(facing.x, 0.3f);
}

TEST_F(NavigationTest, RemainingDistanceShrinksAsTheAgentWalks) {
  NavMeshAgent* a = Agent({-5, 0, -8});
  ASSERT_TRUE(a->SetDestination({5, 0, -8}));  // past the end of the wall: a straight line
  EXPECT_NEAR(a->remainingDistance(), 10, 0.1f);
  world.StepFrames(60, kFrame);  // one second at the default 3.5 m/s
  EXPECT_NEAR(a->remainingDistance(), 6.5f, 0.1f);
  EXPECT_NEAR(a->velocity().x, 3.5f, 0.05f);
}

TEST_F(NavigationTest, StoppingDistanceSpeedZeroAndIsStoppedHoldTheAgent) {
  NavMeshAgent* a = Agent({-5, 0, -8});
  a->SetStoppingDistance(2);
  ASSERT_TRUE(a->SetDestination({5, 0, -8}));
  world.StepFrames(240, kFrame);
  EXPECT_NEAR(a->transform().position().x, 3, 0.05f);
  EXPECT_NEAR(a->remainingDistance(), 2, 0.05f);

  NavMeshAgent* b = Agent({-5, 0, 8});
  ASSERT_TRUE(b->SetDestination({5, 0, 8}));
  b->SetSpeed(0);
  world.StepFrames(30, kFrame);
  EXPECT_NEAR(b->transform().position().x, -5, 1e-3f);
  b->SetSpeed(3.5f);
  b->SetIsStopped(true);
  world.StepFrames(30, kFrame);
  EXPECT_NEAR(b->transform().position().x, -5, 1e-3f);
  b->SetIsStopped(false);
  world.StepFrames(30, kFrame);
  EXPECT_GT(b->transform().position().x, -4.0f);
}

TEST_F(NavigationTest, DisabledAgentStaysWhereItIsAndEnablingSnapsItOntoTheMesh) {
  NavMeshAgent* a = Agent({-5, 0, -8});
  ASSERT_TRUE(a->SetDestination({5, 0, -8}));
  world.StepFrames(30, kFrame);
  a->SetEnabled(false);
  const Vector3 stopped = a->transform().position();
  world.StepFrames(30, kFrame);
  EXPECT_EQ(a->transform().position(), stopped);
  EXPECT_FALSE(a->isOnNavMesh());
  {
    engine::LogCapture log;
    EXPECT_FALSE(a->SetDestination({5, 0, 8}));
    EXPECT_TRUE(
        log.Contains("\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh."));
  }
  // Moved by hand while off: up in the air, as an enemy riding down from a helicopter.
  a->transform().SetPosition({2, 3.5f, 2});
  world.StepFrames(10, kFrame);
  EXPECT_EQ(a->transform().position(), Vector3(2, 3.5f, 2));
  a->SetEnabled(true);
  EXPECT_TRUE(a->isOnNavMesh());
  const Vector3 snapped = a->transform().position();
  EXPECT_NEAR(snapped.x, 2, 0.05f);
  EXPECT_NEAR(snapped.z, 2, 0.05f);
  EXPECT_NEAR(snapped.y, 0, 0.15f);
  EXPECT_FALSE(a->hasPath());
  ASSERT_TRUE(a->SetDestination({2, 0, -8}));
  ASSERT_GT(WalkUntilArrived(a, 5), 0);
}

TEST_F(NavigationTest, AnAgentMovedByHandWalksOnFromThere) {
  NavMeshAgent* a = Agent({-5, 0, -8});
  ASSERT_TRUE(a->SetDestination({5, 0, -8}));
  world.StepFrames(10, kFrame);
  a->transform().SetPosition({-5, 0, 8});  // the other side of the level; the wall is in between
  world.Step(kFrame);
  EXPECT_GT(a->remainingDistance(), 16.0f);
  ASSERT_GT(WalkUntilArrived(a, 10), 0);
  EXPECT_NEAR(a->transform().position().x, 5, 0.05f);
}

TEST_F(NavigationTest, PathsAndSamplingWithoutAgents) {
  std::vector<Vector3> corners;
  ASSERT_TRUE(nav().CalculatePath({-5, 0, 0}, {5, 0, 0}, corners));
  ASSERT_GE(corners.size(), 3u);  // start, round the wall end, goal
  EXPECT_NEAR(corners.front().x, -5, 0.05f);
  EXPECT_NEAR(corners.back().x, 5, 0.05f);
  Vector3 on;
  EXPECT_TRUE(nav().SamplePosition({3, 1, 3}, on, 2));
  EXPECT_NEAR(on.y, 0, 0.15f);
  EXPECT_FALSE(nav().SamplePosition({50, 0, 50}, on, 2));
  // Inside the wall is off the mesh; the nearest point is beside it.
  ASSERT_TRUE(nav().SamplePosition({0, 0, 0}, on, 3));
  EXPECT_GE(std::abs(on.x), 0.9f);
}

TEST_F(NavigationTest, BoxesAreSolidNotHollow) {
  // A tall crate standing on the floor and a thick raised deck beside it: an agent fits
  // inside either if only their faces counted.
  ASSERT_TRUE(nav().Build({NavSource::Box({0, -0.5f, 0}, kIdentity, {30, 1, 30}),
                           NavSource::Box({-6, 2.5f, 0}, kIdentity, {6, 5, 6}, NavSource::Area::Obstacle),
                           NavSource::Box({6, 1.5f, 0}, kIdentity, {6, 3, 6})}));
  Vector3 on;
  EXPECT_FALSE(nav().SamplePosition({-6, 0.1f, 0}, on, 1.5f));  // inside the crate
  EXPECT_FALSE(nav().SamplePosition({-6, 5, 0}, on, 1.0f));     // on top of an obstacle
  EXPECT_FALSE(nav().SamplePosition({6, 0.1f, 0}, on, 1.5f));   // inside the deck
  ASSERT_TRUE(nav().SamplePosition({6, 3.2f, 0}, on, 1.0f));    // on the deck
  EXPECT_NEAR(on.y, 3, 0.15f);
}

TEST_F(NavigationTest, SourcesComeFromMarkedObjectsAndAgentsMoveToTheNewMesh) {
  engine::RegisterNavTypes();
  NavMeshAgent* a = Agent({-5, 0, 0});
  // A second level: one raised floor at y = 2 from marked objects, an obstacle on it.
  engine::GameObject* level = world.CreateObject("level");
  engine::GameObject* floor = world.CreateObject("floor", &level->transform());
  floor->transform().SetPosition({0, 1.5f, 0});
  floor->transform().SetLocalScale({30, 1, 30});
  floor->AddComponent<engine::NavMeshSource>();
  engine::GameObject* crate = world.CreateObject("crate", &level->transform());
  crate->transform().SetPosition({0, 3, 0});
  crate->AddComponent<engine::BoxCollider>()->SetSize({4, 2, 4});
  crate->AddComponent<engine::NavMeshSource>()->SetObstacle(true);
  engine::GameObject* hidden = world.CreateObject("hidden", &level->transform());
  hidden->AddComponent<engine::NavMeshSource>();
  hidden->SetActive(false);

  std::vector<NavSource> sources;
  Navigation::GatherSources(level->transform(), sources);
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_EQ(sources[1].area, NavSource::Area::Obstacle);
  ASSERT_TRUE(nav().BuildFrom(level->transform()));
  EXPECT_GT(nav().lastBuildMilliseconds(), 0);
  EXPECT_NEAR(a->transform().position().y, 2, 0.15f);  // put onto the new floor
  Vector3 on;
  ASSERT_TRUE(nav().SamplePosition({0, 2, 0}, on, 5));
  // The crate (half-size 2) and a margin are cut out; contours may cut a corner by a voxel.
  EXPECT_GE(std::max(std::abs(on.x), std::abs(on.z)), 2.2f) << on.x << ", " << on.y << ", " << on.z;
  EXPECT_NEAR(on.y, 2, 0.15f);

  engine::LogCapture log;
  EXPECT_FALSE(nav().Build({NavSource::Box({0, 0, 0}, kIdentity, {1, 1, 1}, NavSource::Area::Obstacle)}));
  EXPECT_FALSE(nav().hasMesh());
  EXPECT_FALSE(a->isOnNavMesh());
  EXPECT_TRUE(log.ContainsSubstring("no walkable surface"));
}

TEST_F(NavigationTest, TemplatesNameTheAgent) {
  engine::RegisterNavTypes();
  engine::GameObject* tpl = world.Service<engine::Resources>().LoadTemplateFromText("Test/walker", R"({
    "name": "walker",
    "components": [{"type": "NavMeshAgent", "radius": 0.3, "speed": 6, "stoppingDistance": 0.5,
                    "angularSpeed": 360, "height": 1.8, "updateRotation": false}]})");
  ASSERT_NE(tpl, nullptr);
  engine::GameObject* o = engine::Instantiate(*tpl, Vector3(-5, 0, -8), kIdentity);
  auto* a = o->GetComponent<NavMeshAgent>();
  ASSERT_NE(a, nullptr);
  EXPECT_FLOAT_EQ(a->radius(), 0.3f);
  EXPECT_FLOAT_EQ(a->speed(), 6);
  EXPECT_FLOAT_EQ(a->stoppingDistance(), 0.5f);
  EXPECT_FLOAT_EQ(a->angularSpeed(), 360);
  EXPECT_FLOAT_EQ(a->height(), 1.8f);
  EXPECT_FALSE(a->updateRotation());
  EXPECT_TRUE(a->isOnNavMesh());
}

}  // namespace
