// The running curve: its ends, the corner it cuts, and the degenerate point lists.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "player/Spline.h"

namespace {

using engine::Vector3;

// Gives EvaluatePosition a list of points and a fraction of the way along, and compares the result
// with a known position. Each test makes its own world and spline component, so no curve state
// passes between them. The table covers lists too short for a curve, straight lines, a corner and
// fractions outside 0 to 1, which land on the nearer end.
struct SplineCase {
  const char* name;
  std::vector<Vector3> points;
  float percent;
  Vector3 expected;
};

class SplinePoints : public ::testing::TestWithParam<SplineCase> {};

TEST_P(SplinePoints, Evaluate) {
  engine::World world;
  Spline* s = world.CreateObject("road")->AddComponent<Spline>();
  s->points = GetParam().points;
  const Vector3 p = s->EvaluatePosition(GetParam().percent);
  EXPECT_NEAR(p.x, GetParam().expected.x, 1e-3f);
  EXPECT_NEAR(p.y, GetParam().expected.y, 1e-3f);
  EXPECT_NEAR(p.z, GetParam().expected.z, 1e-3f);
}

const std::vector<Vector3> kCorner{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};

// The curve touches the outer points of the corner but not the middle one. Halfway, the expected
// point equals the three points weighted 1/6, 4/6 and 1/6: x = (0 + 40 + 10) / 6 = 25/3 and z = 10
// / 6 = 5/3.
INSTANTIATE_TEST_SUITE_P(Spline, SplinePoints,
                         ::testing::Values(SplineCase{"NoPointsIsTheOrigin", {}, 0.5f, {0, 0, 0}},
                                           SplineCase{"OnePointIsThatPoint", {{3, 1, 2}}, 0.7f, {3, 1, 2}},
                                           SplineCase{"TwoPointsStartOnTheFirst", {{0, 0, 0}, {4, 0, 8}}, 0, {0, 0, 0}},
                                           SplineCase{
                                               "TwoPointsAreAStraightLine", {{0, 0, 0}, {4, 0, 8}}, 0.25f, {1, 0, 2}},
                                           SplineCase{"TwoPointsEndOnTheLast", {{0, 0, 0}, {4, 0, 8}}, 1, {4, 0, 8}},
                                           SplineCase{"CornerStart", kCorner, 0, {0, 0, 0}},
                                           SplineCase{"CornerIsCut", kCorner, 0.5f, {25.0f / 3, 0, 5.0f / 3}},
                                           SplineCase{"CornerEnd", kCorner, 1, {10, 0, 10}},
                                           SplineCase{"BelowZeroIsTheStart", kCorner, -0.5f, {0, 0, 0}},
                                           SplineCase{"AboveOneIsTheEnd", kCorner, 1.5f, {10, 0, 10}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SplineSpeed, TwoPointsRunAtConstantSpeed) {
  engine::World world;
  Spline* s = world.CreateObject("road")->AddComponent<Spline>();
  s->points = {{0, 0, 0}, {0, 0, 9}};
  // Sample i must lie at z = i, so i = 3 gives 3/9 of 9 = 3. Checking the ends and the middle
  // alone would also pass a curve that eases in and out.
  for (int i = 0; i <= 9; ++i) EXPECT_NEAR(s->EvaluatePosition(i / 9.0f).z, static_cast<float>(i), 1e-4f) << i;
}

TEST(SplineClosed, TooFewPointsOpenTheCurve) {
  engine::World world;
  Spline* s = world.CreateObject("road")->AddComponent<Spline>();
  s->points = {{0, 0, 0}, {2, 0, 0}};
  s->closed = true;
  EXPECT_NEAR(s->EvaluatePosition(0.5f).x, 1, 1e-4f);
  // Evaluating changes the component: with two points the call itself clears the flag, so this
  // check has to come after it.
  EXPECT_FALSE(s->closed);
}

}  // namespace
