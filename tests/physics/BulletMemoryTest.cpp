// Colliders and bodies that leave and rejoin the physics world with their object's activity
// (pooled enemies, ragdolls) reuse Bullet's blocks: after the first round nothing new is made,
// and a collider of an inactive object is never hit while it is away.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/Physics.h"
#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

namespace bullet_memory = engine::bullet_memory;
using engine::Physics;

class BulletMemoryTest : public PhysicsFixture {};

TEST_F(BulletMemoryTest, ObjectsComingAndGoingReuseBlocksAndAreNotHitWhileAway) {
  // A row of boxes, every other one under a kinematic body.
  std::vector<engine::GameObject*> row;
  for (int i = 0; i < 24; ++i) {
    engine::BoxCollider* box = Box("box" + std::to_string(i), {static_cast<float>(i) * 2, 0, 10});
    if (i % 2) box->gameObject().AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    row.push_back(&box->gameObject());
  }

  const auto hitsBox = [](int i) {
    engine::RaycastHit hit;
    return Physics::Raycast({static_cast<float>(i) * 2, 0, 0}, {0, 0, 1}, hit, 50) &&
           hit.collider->gameObject().name() == "box" + std::to_string(i);
  };
  const auto round = [&] {
    for (engine::GameObject* o : row) o->SetActive(false);
    Steps(2);
    for (int i = 0; i < static_cast<int>(row.size()); ++i) EXPECT_FALSE(hitsBox(i)) << i;
    for (engine::GameObject* o : row) o->SetActive(true);
    Steps(2);
    for (int i = 0; i < static_cast<int>(row.size()); ++i) EXPECT_TRUE(hitsBox(i)) << i;
  };
  for (int warm = 0; warm < 3; ++warm) round();
  const std::size_t made = bullet_memory::BlocksMade();
  for (int i = 0; i < 20; ++i) round();
  EXPECT_EQ(bullet_memory::BlocksMade(), made);
  EXPECT_GT(bullet_memory::BlocksFree(), 0u);
  EXPECT_EQ(physics().colliderCount(), 24);
}

}  // namespace
}  // namespace physics_test
