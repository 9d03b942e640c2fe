/*
 * Casts rays through small scenes of boxes and spheres and compares hits with distances worked out
 * by hand. A default box is one unit wide, so its near face lies half a unit before its centre: a
 * box at z = 5 is hit at 4.5 from the origin. The static Physics queries act on the world that the
 * fixture holds, and several tests change a transform, layer or size and cast again without a
 * step, to pin down when a change becomes visible to a query.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "engine/physics/Physics.h"
#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::LayerMask;
using engine::Physics;
using engine::RaycastHit;
namespace layers = engine::layers;

constexpr float kTol = 1e-4f;

class RaycastTest : public PhysicsFixture {};

// Five boxes, two expected hits: "aside" spans x = 2.5 to 3.5, so the ray along x = 0 misses it
// even after the other two are switched back on, which makes the last count 4.
TEST_F(RaycastTest, AllHitsReportsEveryBoxOnTheRayButDisabledAndInactiveOnes) {
  auto* near = Box("near", {0, 0, 5});
  auto* far = Box("far", {0, 0, 10});
  auto* disabled = Box("disabled", {0, 0, 7});
  auto* hidden = Box("hidden", {0, 0, 8});
  Box("aside", {3, 0, 6});
  disabled->SetEnabled(false);
  hidden->gameObject().SetActive(false);

  std::array<RaycastHit, 10> hits;
  const int n = Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, hits, 50);
  // Has to stop the test on failure, because the lookups below rely on exactly two filled entries.
  ASSERT_EQ(n, 2);
  // The order is the broadphase's, so find each by its collider.
  const auto hitOf = [&](engine::Collider* c) {
    // Dereferences the search result unchecked, so it may be called only with a collider that is
    // among the first n hits; the set comparison below establishes that for both boxes.
    return *std::find_if(hits.begin(), hits.begin() + n, [c](const RaycastHit& h) { return h.collider == c; });
  };
  ASSERT_EQ((std::set<engine::Collider*>{hits[0].collider, hits[1].collider}),
            (std::set<engine::Collider*>{near, far}));
  EXPECT_NEAR(hitOf(near).distance, 4.5f, kTol);
  EXPECT_NEAR(hitOf(far).distance, 9.5f, kTol);
  EXPECT_NEAR(hitOf(far).point.z, 9.5f, kTol);
  EXPECT_NEAR(hitOf(near).normal.z, -1.0f, kTol);
  EXPECT_EQ(hitOf(near).gameObject(), &near->gameObject());
  EXPECT_EQ(hitOf(near).transform(), &near->transform());

  // Switching them back on brings them back.
  disabled->SetEnabled(true);
  hidden->gameObject().SetActive(true);
  EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, hits, 50), 4);
}

TEST_F(RaycastTest, AllHitsStopsAtTheBufferSizeAndAtMaxDistance) {
  // Centres at 3, 5, ... 13, so six boxes compete for the three slots of the small buffer.
  for (int i = 0; i < 6; ++i) Box("b" + std::to_string(i), {0, 0, 3.0f + 2 * i});
  std::array<RaycastHit, 3> small;
  const int n = Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, small, 100);
  ASSERT_EQ(n, 3);
  // Three different colliders are required, but not which three, as the nearest are not promised
  // when the buffer is too small.
  EXPECT_NE(small[0].collider, small[1].collider);
  EXPECT_NE(small[1].collider, small[2].collider);
  EXPECT_NE(small[0].collider, small[2].collider);

  std::array<RaycastHit, 10> hits;
  // Faces at 2.5, 4.5, 6.5 ...: a 6.5 ray reaches the third face exactly, 6.4 does not.
  EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, hits, 6.5f), 3);
  EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, hits, 6.4f), 2);
  // A buffer with no room and a direction of zero length both yield a count of 0.
  EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, std::span<RaycastHit>{}, 100), 0);
  EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 0}, hits, 100), 0);
}

TEST_F(RaycastTest, NearestHitIsTheClosestWhateverTheOrderOfCreation) {
  // Created in the order 20, 12, 30, so the nearest box is neither the first nor the last one
  // made.
  Box("far", {0, 0, 20});
  auto* mid = Box("mid", {0, 0, 12});
  Box("farther", {0, 0, 30});
  RaycastHit hit;
  // The direction has length 2, yet the distance below is 11.5 in world units; left unnormalised,
  // the ray parameter would be 5.75.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, 100, LayerMask::kEverything));
  EXPECT_EQ(hit.collider, mid);
  EXPECT_NEAR(hit.distance, 11.5f, kTol);
  // The near face is at 11.5, so a limit of 11 ends the ray just short of it.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 11.0f));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, hit, 100));
  // The other way along the same line from beyond the farthest box.
  ASSERT_TRUE(Physics::Raycast({0, 0, 40}, {0, 0, -1}, hit, 100));
  EXPECT_NEAR(hit.point.z, 30.5f, kTol);
  EXPECT_NEAR(hit.normal.z, 1.0f, kTol);
}

struct MaskCase {
  const char* name;
  int mask;
  const char* expect;  // nearest hit, or "" for none
};

TEST_F(RaycastTest, MaskDecidesWhichLayersAreHit) {
  Box("ignored", {0, 0, 2}, Vector3(1), layers::kIgnoreRaycast);
  Box("enemy", {0, 0, 4}, Vector3(1), layers::kEnemy);
  Box("obstacle", {0, 0, 6}, Vector3(1), layers::kObstacle);
  Box("interaction", {0, 0, 8}, Vector3(1), layers::kInteraction);
  // The boxes stand at 2, 4, 6 and 8 on four different layers, so the name of the nearest hit
  // shows which layers the mask let through: without "ignored" it is "enemy", and without both it
  // is "obstacle".
  const MaskCase cases[] = {
      {"default skips Ignore Raycast", LayerMask::kDefaultRaycastLayers, "enemy"},
      {"everything", LayerMask::kEverything, "ignored"},
      {"one layer", LayerMask::GetMask("Obstacle"), "obstacle"},
      {"two layers", LayerMask::GetMask("Obstacle", "Interaction"), "obstacle"},
      {"all but one", ~LayerMask::Of(layers::kIgnoreRaycast) & ~LayerMask::Of(layers::kEnemy), "obstacle"},
      {"unused layer", LayerMask::GetMask("Player"), ""},
      {"nothing", 0, ""},
  };
  for (const MaskCase& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    const bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50, c.mask);
    // An empty expected name means that the ray must miss.
    EXPECT_EQ(found, *c.expect != '\0');
    if (found) {
      EXPECT_EQ(hit.gameObject()->name(), c.expect);
    }
  }
  std::array<RaycastHit, 10> hits;
  // The obstacle at 6 stands between the two matching boxes; being filtered out, it neither counts
  // nor blocks the one behind it.
  EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, hits, 50, LayerMask::GetMask("Enemy", "Interaction")), 2);
}

TEST_F(RaycastTest, LayerChangesApplyAtOnce) {
  auto* box = Box("box", {0, 0, 5}, Vector3(1), layers::kEnemy);
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50, LayerMask::GetMask("Enemy")));
  box->gameObject().SetLayer(layers::kObstacle);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50, LayerMask::GetMask("Enemy")));
}

TEST_F(RaycastTest, RayStartingInsideAColliderSkipsItAndTriggersAreHit) {
  // Spans z = -2 to 2 around the ray's start. Its far face at z = 2 is not reported either, which
  // leaves the trigger's face at 5.5 as the first hit.
  Box("around", {0, 0, 0}, Vector3(4));
  auto* trigger = Box("trigger", {0, 0, 6});
  trigger->SetIsTrigger(true);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50));
  EXPECT_EQ(hit.collider, trigger);
  EXPECT_NEAR(hit.distance, 5.5f, kTol);
}

TEST_F(RaycastTest, SpheresAndRotatedScaledBoxesAreExact) {
  auto* ball = Sphere("ball", {0, 0, 10}, 2);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50));
  EXPECT_EQ(hit.collider, ball);
  EXPECT_NEAR(hit.distance, 8.0f, kTol);
  EXPECT_NEAR(hit.normal.z, -1.0f, kTol);
  // Off-centre: the ray grazes at x = 1.2, meeting the sphere at z = 10 - 1.6.
  ASSERT_TRUE(Physics::Raycast({1.2f, 0, 0}, {0, 0, 1}, hit, 50));
  EXPECT_NEAR(hit.point.z, 8.4f, kTol);
  // The half chord is sqrt(2 * 2 - 1.2 * 1.2) = 1.6, and the normal's x is the offset over the
  // radius, 1.2 / 2 = 0.6.
  EXPECT_NEAR(hit.normal.x, 0.6f, kTol);
  // Just outside the radius of 2; a padded collision shape would be hit here.
  EXPECT_FALSE(Physics::Raycast({2.01f, 0, 0}, {0, 0, 1}, hit, 50));

  // A box under a parent scaled twice, turned 45 degrees about y: its corner faces the ray.
  engine::GameObject* parent = MakeObject("parent", {0, 0, 30});
  parent->transform().SetLocalScale(Vector3(2));
  auto* box = Box("box", {0, 0, 30}, Vector3(1), 0, &parent->transform());
  box->transform().SetLocalEulerAngles({0, 45, 0});
  // Starts at z = 15 because the ball still fills z = 8 to 12 on this line and would be hit first.
  ASSERT_TRUE(Physics::Raycast({0, 0, 15}, {0, 0, 1}, hit, 50));
  EXPECT_EQ(hit.collider, box);
  // The parent's scale makes the box 2 units wide, so its corner is sqrt(1 + 1) = 1.414 from the
  // centre.
  EXPECT_NEAR(hit.point.z, 30 - std::sqrt(2.0f), 1e-3f);
  // Just off the corner the surface normal is that of a face turned 45 degrees.
  ASSERT_TRUE(Physics::Raycast({0.1f, 0, 15}, {0, 0, 1}, hit, 50));
  EXPECT_NEAR(std::abs(hit.normal.x), std::sqrt(0.5f), 1e-3f);
  EXPECT_NEAR(hit.normal.z, -std::sqrt(0.5f), 1e-3f);

  // Size and centre changes apply at once.
  box->SetSize(Vector3(2));
  ASSERT_TRUE(Physics::Raycast({0, 0, 15}, {0, 0, 1}, hit, 50));
  // Size 2 times scale 2 gives 4 world units, hence a half diagonal of 2 * sqrt(2) = 2.828.
  EXPECT_NEAR(hit.point.z, 30 - 2 * std::sqrt(2.0f), 1e-3f);
  box->SetCenter({0, 0, 0.5f});  // half a local unit = one world unit along the box's own forward
  // The box's forward is turned 45 degrees, so one unit along it moves the centre by 0.7071 in
  // both x and z. The ray shifts by the same x to meet the corner again, at 30 + 0.7071 - 2.828 =
  // 27.879.
  ASSERT_TRUE(Physics::Raycast({0.7071f, 0, 15}, {0, 0, 1}, hit, 50));
  EXPECT_NEAR(hit.point.z, 30 + 0.7071f - 2 * std::sqrt(2.0f), 1e-3f);
}

TEST_F(RaycastTest, CollidersFollowTheirTransformsBeforeEveryQuery) {
  auto* box = Box("box", {0, 0, 5});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50));
  // Moved and then cast at once, without a physics step in between.
  box->transform().SetPosition({0, 0, 12});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50));
  EXPECT_NEAR(hit.distance, 11.5f, kTol);
  box->transform().SetPosition({0, 0, 20});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50));
  EXPECT_NEAR(hit.distance, 19.5f, kTol);
  // Moving a parent moves the child's collider.
  engine::GameObject* root = MakeObject("root", {0, 0, 0});
  // The root is at the origin, so the box keeps 20 as its offset; moving the root to 5 then puts
  // the box at 25 and its face at 24.5.
  box->transform().SetParent(&root->transform());
  root->transform().SetPosition({0, 0, 5});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50));
  EXPECT_NEAR(hit.distance, 24.5f, kTol);
}

TEST_F(RaycastTest, AColliderMovedWhileAQueryCouldNotSeeItIsFoundAtItsNewPlaceByTheNext) {
  auto* box = Box("box", {0, 0, 5});
  box->gameObject().SetLayer(layers::kIgnoreRaycast);
  RaycastHit hit;
  box->transform().SetPosition({0, 0, 12});
  // This query passes over the box while its move to 12 is still pending. It must not use up that
  // move, or the next cast would find the box at its old place, 4.5 away.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50)) << "the default mask skips the layer";
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50, LayerMask::kEverything));
  EXPECT_NEAR(hit.distance, 11.5f, kTol);
  box->gameObject().SetLayer(layers::kDefault);
  box->transform().SetPosition({0, 0, 20});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50));
  EXPECT_NEAR(hit.distance, 19.5f, kTol);
}

TEST_F(RaycastTest, SceneryThatStoodStillIsCheckedEachStepOrOnRequest) {
  auto* box = Box("box", {0, 0, 5});
  // 1.2 s without movement. After such a rest the test lets a step or SyncTransforms pick up a
  // move before it casts, and does not count on the cast alone.
  Steps(60);
  RaycastHit hit;
  box->transform().SetPosition({0, 0, 9});
  Steps(1);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50));
  EXPECT_NEAR(hit.distance, 8.5f, kTol);
  // Having moved, it is tracked before every query again.
  box->transform().SetPosition({0, 0, 10});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50));
  EXPECT_NEAR(hit.distance, 9.5f, kTol);
  Steps(60);
  box->transform().SetPosition({0, 0, 11});
  // The box has rested for another 60 steps and no step follows this move, so the update is
  // requested explicitly.
  Physics::Current().SyncTransforms();
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50));
  EXPECT_NEAR(hit.distance, 10.5f, kTol);
}

TEST_F(RaycastTest, DestroyedObjectsLeaveThePhysicsWorld) {
  auto* box = Box("box", {0, 0, 5});
  EXPECT_EQ(physics().colliderCount(), 1);
  world.Destroy(&box->gameObject());
  // A full world frame rather than Steps, which would advance physics alone; the removal is
  // checked only once the frame has run.
  world.Step(1 / 60.0f);
  EXPECT_EQ(physics().colliderCount(), 0);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50));
}

}  // namespace
}  // namespace physics_test
