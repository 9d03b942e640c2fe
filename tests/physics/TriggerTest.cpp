#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

class TriggerTest : public PhysicsFixture {
 protected:
  // A trigger ball and a wall box with a log on each.
  void SetUp() override {
    ball = Sphere("ball", {-5, 0, 0}, 0.5f);
    ball->SetIsTrigger(true);
    ballLog = ball->gameObject().AddComponent<TriggerLog>();
    wall = Box("wall", {0, 0, 0}, {1, 4, 4});
    wallLog = wall->gameObject().AddComponent<TriggerLog>();
  }
  void MoveBall(float x) { ball->transform().SetPosition({x, 0, 0}); }

  engine::SphereCollider* ball = nullptr;
  engine::BoxCollider* wall = nullptr;
  TriggerLog* ballLog = nullptr;
  TriggerLog* wallLog = nullptr;
};

TEST_F(TriggerTest, OneEnterPerContactNotPerStep) {
  Steps(3);
  EXPECT_TRUE(ballLog->entered.empty());
  // Slide through the wall over many steps: one enter on each side.
  for (float x = -2; x <= 2; x += 0.1f) {
    MoveBall(x);
    Steps(1);
  }
  ASSERT_EQ(ballLog->entered.size(), 1u);
  EXPECT_EQ(ballLog->entered[0], wall);
  ASSERT_EQ(wallLog->entered.size(), 1u);
  EXPECT_EQ(wallLog->entered[0], ball);
  // Out and back in again: a second contact.
  MoveBall(5);
  Steps(2);
  MoveBall(0);
  Steps(2);
  EXPECT_EQ(ballLog->entered.size(), 2u);
  EXPECT_EQ(wallLog->entered.size(), 2u);
}

// Kinematic bodies that stand still get no velocity saves from Bullet; a trigger moving onto
// one, or one moving into a trigger after a long stand, is still heard.
TEST_F(TriggerTest, StillKinematicBodiesMeetTriggers) {
  auto* post = wall->gameObject().AddComponent<engine::Rigidbody>();
  post->SetIsKinematic(true);
  Steps(60);
  MoveBall(0);
  Steps(1);
  ASSERT_EQ(ballLog->entered.size(), 1u);
  EXPECT_EQ(ballLog->entered[0], wall);
  MoveBall(-5);
  Steps(60);
  wall->transform().SetPosition({-5, 0, 0});
  Steps(1);
  EXPECT_EQ(ballLog->entered.size(), 2u);
}

TEST_F(TriggerTest, DisabledCollidersRaiseNothingAndReEnablingEntersAgain) {
  wall->SetEnabled(false);
  MoveBall(0);
  Steps(2);
  EXPECT_TRUE(ballLog->entered.empty());
  wall->SetEnabled(true);
  Steps(2);
  EXPECT_EQ(ballLog->entered.size(), 1u);
  // Switched off and on while still inside: a new contact.
  ball->SetEnabled(false);
  Steps(1);
  ball->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(ballLog->entered.size(), 2u);
  // An inactive object takes no part either.
  ball->gameObject().SetActive(false);
  Steps(1);
  ball->gameObject().SetActive(true);
  wall->gameObject().SetActive(false);
  Steps(2);
  EXPECT_EQ(ballLog->entered.size(), 2u);
}

TEST_F(TriggerTest, TwoTriggersMeetAndSolidsDoNot) {
  wall->SetIsTrigger(true);
  MoveBall(0);
  Steps(1);
  EXPECT_EQ(ballLog->entered.size(), 1u);
  EXPECT_EQ(wallLog->entered.size(), 1u);

  auto* a = Box("a", {20, 0, 0});
  auto* b = Box("b", {20.5f, 0, 0});
  auto* logA = a->gameObject().AddComponent<TriggerLog>();
  Steps(2);
  EXPECT_TRUE(logA->entered.empty());
  (void)b;
}

TEST_F(TriggerTest, PartsOfOneModelDoNotTriggerEachOther) {
  // A trigger child inside its parent's own box, and a sibling part of the same body.
  engine::GameObject* rocket = MakeObject("rocket", {30, 0, 0});
  rocket->AddComponent<engine::BoxCollider>();
  auto* body = rocket->AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(true);
  auto* fuse = Sphere("fuse", {30, 0, 0}, 0.4f);
  fuse->transform().SetParent(&rocket->transform());
  fuse->SetIsTrigger(true);
  auto* fuseLog = fuse->gameObject().AddComponent<TriggerLog>();
  Steps(3);
  EXPECT_TRUE(fuseLog->entered.empty());
}

TEST_F(TriggerTest, TheBodyObjectHearsItsChildTrigger) {
  engine::GameObject* grenade = MakeObject("grenade", {-5, 0, 0});
  auto* body = grenade->AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(true);
  auto* bodyLog = grenade->AddComponent<TriggerLog>();
  engine::GameObject* child = MakeObject("relay", {-5, 0, 0}, 0, &grenade->transform());
  auto* relay = child->AddComponent<engine::SphereCollider>();
  relay->SetIsTrigger(true);
  auto* relayLog = child->AddComponent<TriggerLog>();
  EXPECT_EQ(relay->attachedRigidbody(), body);

  grenade->transform().SetPosition({0, 0, 0});
  Steps(1);
  ASSERT_EQ(relayLog->entered.size(), 1u);
  EXPECT_EQ(relayLog->entered[0], wall);
  ASSERT_EQ(bodyLog->entered.size(), 1u);
  EXPECT_EQ(bodyLog->entered[0], wall);
  ASSERT_EQ(wallLog->entered.size(), 1u);
  EXPECT_EQ(wallLog->entered[0], relay);
}

// A receiver that switches the other side off in its callback.
struct Breaker : engine::Component {
  int calls = 0;
  void OnTriggerEnter(engine::Collider& other) override {
    ++calls;
    other.gameObject().SetActive(false);
  }
};

TEST_F(TriggerTest, ReceiversMaySwitchObjectsOffDuringDelivery) {
  auto* breaker = ball->gameObject().AddComponent<Breaker>();
  auto* second = Box("second", {0, 0, 0}, Vector3(1));
  auto* secondLog = second->gameObject().AddComponent<TriggerLog>();
  MoveBall(0);
  Steps(1);
  // Both solids were entered; each was switched off by the ball's receiver.
  EXPECT_EQ(breaker->calls, 2);
  EXPECT_FALSE(wall->gameObject().activeSelf());
  EXPECT_FALSE(second->gameObject().activeSelf());
  // A side switched off before its own turn hears nothing.
  EXPECT_TRUE(wallLog->entered.empty());
  EXPECT_TRUE(secondLog->entered.empty());
  Steps(2);
  EXPECT_EQ(breaker->calls, 2);
}

TEST_F(TriggerTest, WorldStepDeliversInTheFixedStep) {
  MoveBall(0);
  world.StepFrames(10, 1 / 60.0f);
  EXPECT_EQ(ballLog->entered.size(), 1u);
}

}  // namespace
}  // namespace physics_test
