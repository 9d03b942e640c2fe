/*
 * Checks the rotation helpers, the transform tree and the animation curve against values worked
 * out by hand. Angles are in degrees, with X to the right, Y up and Z forward, and a positive yaw
 * turns forward towards X. Most comparisons allow a small error; the exact ones check that a
 * remembered world pose equals one composed again from the parent. The tree tests build on their
 * earlier steps, so each expected position depends on all the changes before it.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/math/AnimationCurve.h"

namespace {

using engine::Vector3;
namespace math = engine::math;

// The tolerance is absolute and applies to each component, so angles in degrees are given a wider
// one than unit vectors.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Both directions are needed to fix a rotation: forward alone would not show a roll.
struct EulerCase {
  Vector3 euler;
  Vector3 forward;
  Vector3 up;
};

class EulerConvention : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerConvention, TurnsTheBasisAsTheGameExpects) {
  const auto q = math::Euler(GetParam().euler);
  ExpectNear(q * math::kForward, GetParam().forward);
  ExpectNear(q * math::kUp, GetParam().up);
  // Compares the angles themselves, not just the rotation they describe, so each case must be
  // written in the form the read-back picks, such as a pitch of 270 rather than -90.
  ExpectNear(math::EulerAngles(q), GetParam().euler, 1e-2f);  // read back in [0, 360)
}

// In the fourth case yaw 270 turns forward to -X and pitch 30 tips it down, giving (-cos 30, -sin
// 30, 0). The last case spells out the order: roll is applied first, then pitch, then yaw.
INSTANTIATE_TEST_SUITE_P(Known, EulerConvention,
                         ::testing::Values(EulerCase{{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},   // yaw right
                                           EulerCase{{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},  // pitch down
                                           EulerCase{{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},  // roll left
                                           EulerCase{{30, 270, 0}, {-0.866025f, -0.5f, 0}, {-0.5f, 0.866025f, 0}},
                                           // Straight down or up: yaw and roll share an axis, yaw keeps it.
                                           EulerCase{{90, 30, 0}, {0, -1, 0}, {0.5f, 0, 0.866025f}},
                                           EulerCase{{270, 30, 0}, {0, 1, 0}, {-0.5f, 0, -0.866025f}},
                                           EulerCase{{90, 300, 0}, {0, -1, 0}, {-0.866025f, 0, 0.5f}},
                                           EulerCase{
                                               {10, 20, 30},
                                               math::Euler(0, 20, 0) * (math::Euler(10, 0, 0) * Vector3(0, 0, 1)),
                                               math::Euler(0, 20, 0) * (math::Euler(10, 0, 0) *
                                                                        (math::Euler(0, 0, 30) * Vector3(0, 1, 0)))}));

TEST(EulerConvention, NegativeAnglesReadBackWrapped) {
  ExpectNear(math::EulerAngles(math::Euler(0, -90, 0)), {0, 270, 0}, 1e-2f);
}

TEST(LookRotation, PointsForwardAndKeepsUp) {
  const auto q = math::LookRotation({1, 0, 1});
  // The direction passed in has length √2, so the expected one is normalized before comparing.
  ExpectNear(q * math::kForward, glm::normalize(Vector3(1, 0, 1)));
  ExpectNear(q * math::kUp, {0, 1, 0});
  ExpectNear(math::EulerAngles(q), {0, 45, 0}, 1e-2f);
  // Straight up and zero stay finite.
  const auto upq = math::LookRotation({0, 1, 0});
  ExpectNear(upq * math::kForward, {0, 1, 0});
  // A zero direction gives no heading, so the result is the identity rotation, written with w
  // first.
  EXPECT_FLOAT_EQ(math::Angle(math::LookRotation({0, 0, 0}), engine::Quaternion(1, 0, 0, 0)), 0.0f);
}

TEST(Angles, BetweenRotationsAndVectors) {
  EXPECT_NEAR(math::Angle(math::Euler(0, 10, 0), math::Euler(0, 100, 0)), 90.0f, 1e-3f);
  EXPECT_NEAR(math::Angle(Vector3(1, 0, 0), Vector3(0, 0, 1)), 90.0f, 1e-3f);
  // A zero vector has no direction, and the angle comes back as 0 rather than NaN.
  EXPECT_NEAR(math::Angle(Vector3(1, 0, 0), Vector3(0, 0, 0)), 0.0f, 1e-3f);
  ExpectNear(math::Lerp(Vector3(0), Vector3(10), 2.0f), Vector3(10));  // clamped
  // Compares by angle because a quaternion and its negation are the same rotation, which a
  // comparison of components would miss.
  EXPECT_NEAR(math::Angle(math::Slerp(math::Euler(0, 0, 0), math::Euler(0, 90, 0), 0.5f), math::Euler(0, 45, 0)), 0.0f,
              1e-2f);
}

TEST(TransformTree, WorldPoseThroughParentsAndSetParentBothWays) {
  engine::World world;
  auto* parent = world.CreateObject("p");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  auto* child = world.CreateObject("c");
  child->transform().SetPosition({0, 0, 1});

  child->transform().SetParent(&parent->transform(), true);  // world pose kept
  // To stay in place under a parent that is moved, turned and scaled by 2, the child's local
  // position becomes (-0.5, 0, -5) and its local scale 0.5.
  ExpectNear(child->transform().position(), {0, 0, 1});
  ExpectNear(child->transform().lossyScale(), {1, 1, 1});
  // Scale comes first, then rotation, then position: (0, 0, 1) grows to (0, 0, 2), turns to (2, 0,
  // 0) and moves to (12, 0, 0).
  ExpectNear(parent->transform().TransformPoint({0, 0, 1}), {12, 0, 0});
  ExpectNear(parent->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
  // Directions only turn: neither the scale of 2 nor the offset of 10 shows in the result.
  ExpectNear(parent->transform().TransformDirection({0, 0, 1}), {1, 0, 0});
  ExpectNear(parent->transform().InverseTransformDirection({1, 0, 0}), {0, 0, 1});

  child->transform().SetParent(nullptr, true);
  child->transform().SetLocalPosition({0, 0, 1});
  child->transform().SetParent(&parent->transform(), false);  // local pose kept
  // The kept local position (0, 0, 1) is now read in the parent's space, which gives the same
  // point as TransformPoint above.
  ExpectNear(child->transform().position(), {12, 0, 0});
  ExpectNear(child->transform().forward(), {1, 0, 0});
  ExpectNear(child->transform().right(), {0, 0, -1});

  child->transform().LookAt(Vector3(12, 0, 5));
  // The target lies straight along world Z from (12, 0, 0), so the parent's yaw must be cancelled
  // out in the child's local rotation.
  ExpectNear(child->transform().forward(), {0, 0, 1});

  // Children stay in order; a cycle is refused.
  auto* second = world.CreateObject("second", &parent->transform());
  EXPECT_EQ(parent->transform().GetChild(1), &second->transform());
  parent->transform().SetParent(&child->transform());
  // The child already hangs under this parent, so the refused call leaves the parent a root.
  EXPECT_EQ(parent->transform().parent(), nullptr);
}

// World poses are remembered between reads: every change anywhere up the chain must be
// seen, and a read must give exactly what composing the chain afresh gives.
TEST(TransformTree, RememberedWorldPosesFollowEveryChangeUpTheChain) {
  engine::World world;
  auto* top = world.CreateObject("top");
  auto* mid = world.CreateObject("mid", &top->transform());
  auto* leaf = world.CreateObject("leaf", &mid->transform());
  mid->transform().SetLocalPosition({0, 1, 0});
  leaf->transform().SetLocalPosition({0, 0, 2});
  engine::Transform& t = leaf->transform();
  // Works out the leaf's position from its parent and its local position on each call, without
  // reading the leaf's own remembered pose.
  const auto fresh = [&t] { return t.parent()->TransformPoint(t.localPosition()); };
  ExpectNear(t.position(), {0, 1, 2});
  EXPECT_EQ(t.position(), t.position());

  top->transform().SetPosition({5, 0, 0});  // the grandparent moves
  ExpectNear(t.position(), {5, 1, 2});
  top->transform().SetLocalEulerAngles({0, 90, 0});  // ... turns
  // The leaf's offset from top is (0, 1, 2). The yaw turns it to (2, 1, 0), and top's position
  // adds 5 to x.
  ExpectNear(t.position(), {7, 1, 0});
  ExpectNear(t.forward(), {1, 0, 0});
  mid->transform().SetLocalScale({3, 3, 3});  // the parent grows
  // Mid's scale stretches the leaf's offset from 2 to 6, so x is 5 + 6 = 11. Mid's own offset is
  // not scaled by it, so y stays 1.
  ExpectNear(t.position(), {11, 1, 0});
  EXPECT_EQ(t.position(), fresh());
  EXPECT_EQ(t.rotation(), glm::normalize(mid->transform().rotation() * t.localRotation()));

  auto* other = world.CreateObject("other");
  other->transform().SetPosition({0, -10, 0});
  mid->transform().SetParent(&other->transform(), false);  // a new grandparent
  // Mid keeps its local pose and lands at (0, -9, 0). Top's yaw no longer applies, so the leaf's
  // scaled offset of 6 points along Z again.
  ExpectNear(t.position(), {0, -9, 6});
  ExpectNear(t.forward(), {0, 0, 1});
  // Must be turned into a local position through mid: (1, 10, 1) divided by the scale of 3.
  t.SetPosition({1, 1, 1});  // written in world space, read back
  ExpectNear(t.position(), {1, 1, 1});
  EXPECT_EQ(t.position(), fresh());
}

TEST(Curve, PassesThroughEveryKeyAndHoldsOutside) {
  engine::AnimationCurve curve({{0, 0}, {0.3f, 2}, {1, 1}, {2, 5}});
  for (const auto& k : curve.keys()) EXPECT_NEAR(curve.Evaluate(k.time), k.value, 1e-5f);
  // Before the first key and after the last, the curve holds that key's value instead of
  // extrapolating.
  EXPECT_FLOAT_EQ(curve.Evaluate(-1), 0.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(3), 5.0f);
  // Halfway between the keys at 0.3 and 1, whose values are 2 and 1. The bounds allow a slight
  // overshoot past either value but no large swing.
  const float mid = curve.Evaluate(0.65f);
  EXPECT_GT(mid, 0.9f);
  EXPECT_LT(mid, 2.2f);
}

}  // namespace
