#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/resources/Resources.h"
#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::ForceMode;
using engine::Physics;
using engine::RaycastHit;
using engine::Rigidbody;

class RigidbodyTest : public PhysicsFixture {
 protected:
  // A unit box with a body, `mass` kilograms.
  Rigidbody* Piece(const std::string& name, const Vector3& position, bool kinematic = false, float mass = 1) {
    auto* box = Box(name, position);
    auto* body = box->gameObject().AddComponent<Rigidbody>();
    body->SetMass(mass);
    body->SetIsKinematic(kinematic);
    return body;
  }
};

TEST_F(RigidbodyTest, DynamicBodyFallsUnderGravityAndWritesItsPoseBack) {
  EXPECT_EQ(physics().gravity(), Vector3(0, -9.81f, 0));
  Rigidbody* body = Piece("piece", {0, 100, 0});
  Steps(50);  // one second
  const Vector3 p = body->transform().position();
  EXPECT_NEAR(p.y, 100 - 0.5f * 9.81f, 0.15f);
  EXPECT_NEAR(p.x, 0, 1e-4f);
  EXPECT_NEAR(body->velocity().y, -9.81f, 0.01f);
  // Ray casts see the body where it fell to.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 200, 0}, {0, -1, 0}, hit, 500));
  EXPECT_NEAR(hit.point.y, p.y + 0.5f, 1e-3f);
}

TEST_F(RigidbodyTest, BodyComesToRestOnTheGround) {
  Box("ground", {0, -0.5f, 0}, {20, 1, 20});
  Rigidbody* body = Piece("piece", {0, 3, 0});
  Steps(150);
  EXPECT_NEAR(body->transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(body->velocity().y, 0, 0.05f);
}

TEST_F(RigidbodyTest, BodyWithoutGravityKeepsItsVelocity) {
  Rigidbody* body = Piece("piece", {0, 0, 0});
  body->SetUseGravity(false);
  body->SetDrag(0);
  body->SetVelocity({2, 0, 0});
  Steps(50);
  EXPECT_NEAR(body->transform().position().x, 2, 1e-3f);
  EXPECT_NEAR(body->transform().position().y, 0, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndIsNotMovedByPhysics) {
  Rigidbody* body = Piece("lift", {0, 0, 5}, true);
  Steps(20);
  EXPECT_EQ(body->transform().position(), Vector3(0, 0, 5));
  body->transform().SetPosition({0, 0, 9});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50));
  EXPECT_NEAR(hit.distance, 8.5f, 1e-4f);
  EXPECT_EQ(hit.rigidbody(), body);
  // It carries a dynamic body resting on it.
  Rigidbody* rider = Piece("rider", {0, 1.0f, 9});
  Steps(25);
  for (int i = 0; i < 50; ++i) {
    body->transform().Translate({0, 0.02f, 0}, true);
    Steps(1);
  }
  EXPECT_NEAR(rider->transform().position().y, 2.0f, 0.1f);
  // MovePosition takes effect at the next step.
  body->MovePosition({0, 0, 20});
  EXPECT_EQ(body->transform().position().z, 9);
  Steps(1);
  EXPECT_EQ(body->transform().position(), Vector3(0, 0, 20));
}

TEST_F(RigidbodyTest, MovingADynamicBodyByHandTeleportsIt) {
  Rigidbody* body = Piece("piece", {0, 50, 0});
  body->SetUseGravity(false);
  body->SetVelocity({0, 0, 1});
  Steps(10);
  body->transform().SetPosition({10, 0, 0});
  Steps(10);
  const Vector3 p = body->transform().position();
  EXPECT_NEAR(p.x, 10, 1e-3f);
  EXPECT_NEAR(p.z, 0.2f, 1e-3f);
  EXPECT_NEAR(body->velocity().z, 1, 1e-3f);
}

struct ExplosionCase {
  const char* name;
  float radius;
  float distance;
  float expectedSpeed;  // Δv over one step: force · falloff · dt / mass
};

TEST_F(RigidbodyTest, ExplosionForceFallsOffWithRadiusAndRadiusZeroIsFullForceAnywhere) {
  const ExplosionCase cases[] = {
      {"radius 0, far away", 0, 100, 450 * kStep},
      {"radius 0, close", 0, 1, 450 * kStep},
      {"half way out", 10, 5, 450 * 0.5f * kStep},
      {"outside the radius", 10, 12, 0},
  };
  for (const ExplosionCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rigidbody* body = Piece(c.name, {c.distance, 0, 0});
    body->SetUseGravity(false);
    body->AddExplosionForce(450, {0, 0, 0}, c.radius);
    Steps(1);
    EXPECT_NEAR(body->velocity().x, c.expectedSpeed, 0.02f);
    EXPECT_NEAR(body->velocity().y, 0, 1e-3f);
    body->gameObject().SetActive(false);
  }
}

TEST_F(RigidbodyTest, ImpulseAndForceModes) {
  Rigidbody* heavy = Piece("heavy", {0, 0, 0}, false, 4);
  heavy->SetUseGravity(false);
  heavy->AddForce({0, 0, 8}, ForceMode::Impulse);
  EXPECT_NEAR(heavy->velocity().z, 2, 1e-4f);  // at once
  heavy->AddForce({0, 0, 3}, ForceMode::VelocityChange);
  EXPECT_NEAR(heavy->velocity().z, 5, 1e-4f);
  heavy->AddForce({0, 0, 100});  // a force acts over the next step
  EXPECT_NEAR(heavy->velocity().z, 5, 1e-4f);
  Steps(1);
  EXPECT_NEAR(heavy->velocity().z, 5 + 100 * kStep / 4, 1e-3f);
  Steps(1);  // and only that step
  EXPECT_NEAR(heavy->velocity().z, 5 + 100 * kStep / 4, 1e-3f);
}

TEST_F(RigidbodyTest, KinematicPiecesIgnoreForcesUntilReleased) {
  // As a cover breaks: its pieces stop being kinematic and are blown apart.
  Rigidbody* piece = Piece("piece", {2, 1, 0}, true);
  piece->AddExplosionForce(450, {0, 1, 0}, 0);
  Steps(5);
  EXPECT_EQ(piece->transform().position(), Vector3(2, 1, 0));
  piece->SetIsKinematic(false);
  piece->AddExplosionForce(450, {0, 1, 0}, 0);
  Steps(1);
  EXPECT_GT(piece->velocity().x, 8.0f);
  EXPECT_GT(piece->transform().position().x, 2.1f);
  // Put back: kinematic, still, in its place.
  piece->transform().SetPosition({2, 1, 0});
  piece->SetIsKinematic(true);
  Steps(5);
  EXPECT_EQ(piece->transform().position(), Vector3(2, 1, 0));
  EXPECT_EQ(piece->velocity(), Vector3(0));
}

// Bullet's velocity save is skipped for a kinematic body that has not moved since a save
// that saw it still. What game code reads and what riders feel must be as if every save ran:
// no velocity left over from a move, none left over from one set by hand, and a lift that
// moves again after standing still carries its rider and shoves what is in its way.
TEST_F(RigidbodyTest, StillKinematicBodiesKeepTheVelocityBulletWouldGiveThem) {
  Rigidbody* lift = Piece("lift", {0, 0, 0}, true);
  Steps(30);
  EXPECT_EQ(lift->velocity(), Vector3(0));
  lift->transform().Translate({0, 0.5f, 0}, true);  // one jump after a long stand
  Steps(1);
  EXPECT_NEAR(lift->velocity().y, 0.5f / kStep, 1e-3f);
  Steps(1);
  EXPECT_EQ(lift->velocity(), Vector3(0));  // still again: no velocity left over
  Steps(20);
  lift->SetVelocity({0, 3, 0});  // set by hand: the next save replaces it
  Steps(1);
  EXPECT_EQ(lift->velocity(), Vector3(0));

  Rigidbody* rider = Piece("rider", {0, 1.5f, 0});
  Steps(20);
  for (int i = 0; i < 40; ++i) {
    lift->transform().Translate({0, 0.03f, 0}, true);
    Steps(1);
    if (i == 20) {
      EXPECT_NEAR(lift->velocity().y, 0.03f / kStep, 1e-3f);
    }
  }
  EXPECT_NEAR(rider->transform().position().y, 2.7f, 0.05f);  // carried up 1.2 m
  EXPECT_NEAR(rider->velocity().y, 1.5f, 0.2f);

  Rigidbody* wall = Piece("wall", {3, 0, 8}, true);
  Rigidbody* box = Piece("box", {1.2f, 0, 8});
  box->SetUseGravity(false);
  Steps(30);
  for (int i = 0; i < 20; ++i) {
    wall->transform().Translate({-0.05f, 0, 0}, true);
    Steps(1);
  }
  EXPECT_LT(box->transform().position().x, 1.1f);  // shoved along by the wall
}

TEST_F(RigidbodyTest, ChildCollidersMoveWithTheirBody) {
  engine::GameObject* car = MakeObject("car", {0, 10, 0});
  auto* body = car->AddComponent<Rigidbody>();
  auto* part = Box("door", {1, 10, 0}, Vector3(1), 0, &car->transform());
  EXPECT_EQ(part->attachedRigidbody(), body);
  Steps(25);
  const float y = car->transform().position().y;
  EXPECT_LT(y, 9.0f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1, 50, 0}, {0, -1, 0}, hit, 100));
  EXPECT_EQ(hit.collider, part);
  EXPECT_EQ(hit.rigidbody(), body);
  EXPECT_NEAR(hit.point.y, part->transform().position().y + 0.5f, 1e-3f);
  // Without its body the part is scenery again and stays where it is.
  body->SetEnabled(false);
  EXPECT_EQ(part->attachedRigidbody(), nullptr);
  const Vector3 before = part->transform().position();
  Steps(10);
  EXPECT_EQ(part->transform().position(), before);
  ASSERT_TRUE(Physics::Raycast({1, 50, 0}, {0, -1, 0}, hit, 100));
  EXPECT_EQ(hit.collider, part);
}

TEST_F(RigidbodyTest, NestedBodiesFallTogetherWhateverTheirOrder) {
  // A ragdoll's bones: a body under another body. The child is registered into an older slot
  // than its parent, so a write-back in registration order would drag it twice.
  Rigidbody* spare = Piece("spare", {50, 0, 0});
  Rigidbody* hip = Piece("hip", {0, 20, 0});
  spare->gameObject().SetActive(false);
  auto* leg = Box("leg", {0, 18, 0}, Vector3(1), 0, &hip->transform());
  Rigidbody* legBody = leg->gameObject().AddComponent<Rigidbody>();
  Steps(50);
  const float drop = 0.5f * 9.81f;
  EXPECT_NEAR(hip->transform().position().y, 20 - drop, 0.15f);
  EXPECT_NEAR(legBody->transform().position().y, 18 - drop, 0.15f);
  EXPECT_NEAR(hip->transform().position().y - legBody->transform().position().y, 2, 0.01f);
  EXPECT_NEAR(legBody->velocity().y, hip->velocity().y, 0.01f);
}

TEST_F(RigidbodyTest, DeactivatingAModelTakesAllItsPartsOut) {
  engine::GameObject* car = MakeObject("car", {0, 0, 5});
  car->AddComponent<engine::BoxCollider>();
  car->AddComponent<Rigidbody>()->SetIsKinematic(true);
  Box("wheel", {1, 0, 5}, Vector3(1), 0, &car->transform());
  EXPECT_EQ(physics().colliderCount(), 2);
  EXPECT_EQ(physics().bodyCount(), 1);
  car->SetActive(false);
  EXPECT_EQ(physics().colliderCount(), 0);
  EXPECT_EQ(physics().bodyCount(), 0);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50));
  car->SetActive(true);
  EXPECT_EQ(physics().colliderCount(), 2);
  EXPECT_EQ(physics().bodyCount(), 1);
  EXPECT_TRUE(Physics::Raycast({1, 0, 0}, {0, 0, 1}, 50));
}

TEST_F(RigidbodyTest, TemplatesNameThePhysicsTypes) {
  engine::RegisterPhysicsTypes();
  auto& resources = world.Service<engine::Resources>();
  engine::GameObject* tpl = resources.LoadTemplateFromText("Test/crate", R"({
    "name": "crate", "layer": 9,
    "components": [
      {"type": "BoxCollider", "center": [0, 0.5, 0], "size": [2, 1, 2]},
      {"type": "SphereCollider", "radius": 0.25, "isTrigger": true, "enabled": false},
      {"type": "Rigidbody", "mass": 3, "isKinematic": true, "useGravity": false, "drag": 0.5, "angularDrag": 1}
    ]})");
  ASSERT_NE(tpl, nullptr);
  engine::GameObject* crate = engine::Instantiate(*tpl, Vector3(0, 0, 10), engine::Quaternion(1, 0, 0, 0));
  ASSERT_NE(crate, nullptr);
  auto* box = crate->GetComponent<engine::BoxCollider>();
  auto* ball = crate->GetComponent<engine::SphereCollider>();
  auto* body = crate->GetComponent<Rigidbody>();
  ASSERT_TRUE(box && ball && body);
  EXPECT_EQ(box->size(), Vector3(2, 1, 2));
  EXPECT_EQ(box->center(), Vector3(0, 0.5f, 0));
  EXPECT_TRUE(ball->isTrigger());
  EXPECT_FALSE(ball->enabled());
  EXPECT_FLOAT_EQ(ball->radius(), 0.25f);
  EXPECT_FLOAT_EQ(body->mass(), 3);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_FALSE(body->useGravity());
  EXPECT_FLOAT_EQ(body->drag(), 0.5f);
  EXPECT_FLOAT_EQ(body->angularDrag(), 1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, hit, 50, engine::LayerMask::GetMask("Obstacle")));
  EXPECT_EQ(hit.collider, box);
  EXPECT_NEAR(hit.distance, 9, 1e-4f);
  EXPECT_EQ(physics().colliderCount(), 1);  // the disabled sphere is not in
}

}  // namespace
}  // namespace physics_test
