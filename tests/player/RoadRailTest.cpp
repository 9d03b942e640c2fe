// The road a jeep drives along: its two ends, a steady speed on stretches of any length, and
// roads too short to drive.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "player/RoadRail.h"
#include "player/Spline.h"

namespace {

using engine::Vector3;
namespace math = engine::math;

class Road : public ::testing::Test {
 protected:
  RoadRail& Lay(std::vector<Vector3> points) {
    rail.SetRoad(*spline, std::move(points));
    return rail;
  }
  engine::World world;
  Spline* spline = world.CreateObject("road")->AddComponent<Spline>();
  RoadRail rail;
};

// A short first stretch and a long bend: the curve's own parameter runs the short one slowly
// and the long one fast; the rail does not.
const std::vector<Vector3> kUneven{{0, 0, 0}, {0, 0, 2}, {0, 0, 30}, {14, 0, 31}};

TEST_F(Road, BothEndsAreTheFirstAndLastPointAndDistancesOffTheRoadStayThere) {
  Lay(kUneven);
  ASSERT_GT(rail.length(), 35.0f);
  for (float d : {-5.0f, 0.0f}) EXPECT_LT(math::Distance(rail.PositionAt(d), kUneven.front()), 1e-4f) << d;
  for (float d : {rail.length(), rail.length() + 0.01f, rail.length() + 100})
    EXPECT_LT(math::Distance(rail.PositionAt(d), kUneven.back()), 1e-4f) << d;
  EXPECT_FLOAT_EQ(rail.PercentAt(-1), 0);
  EXPECT_FLOAT_EQ(rail.PercentAt(rail.length() * 2), 1);
  // The heading at the ends is the way the road leaves its first and reaches its last point.
  EXPECT_GT(glm::dot(rail.DirectionAt(0), Vector3(0, 0, 1)), 0.999f);
  EXPECT_GT(glm::dot(rail.DirectionAt(rail.length()), math::Normalized(kUneven[3] - kUneven[2])), 0.99f);
  EXPECT_GT(glm::dot(rail.DirectionAt(rail.length() + 10), rail.DirectionAt(rail.length())), 0.9999f);
}

TEST_F(Road, EqualDistancesCoverEqualStretchesOfRoadWhereTheCurveParameterDoesNot) {
  Lay(kUneven);
  const float step = 4.0f / 60;  // one frame at the jeep's speed
  float shortest = 1e9f, longest = 0, shortestRaw = 1e9f, longestRaw = 0;
  Vector3 last = rail.PositionAt(0), lastRaw = spline->EvaluatePosition(0);
  const int frames = static_cast<int>(rail.length() / step);
  for (int i = 1; i <= frames; ++i) {
    const Vector3 p = rail.PositionAt(i * step);
    shortest = std::min(shortest, math::Distance(p, last));
    longest = std::max(longest, math::Distance(p, last));
    last = p;
    const Vector3 raw = spline->EvaluatePosition(static_cast<float>(i) / frames);
    shortestRaw = std::min(shortestRaw, math::Distance(raw, lastRaw));
    longestRaw = std::max(longestRaw, math::Distance(raw, lastRaw));
    lastRaw = raw;
  }
  EXPECT_NEAR(shortest, step, 0.01f * step);
  EXPECT_NEAR(longest, step, 0.01f * step);
  EXPECT_GT(longestRaw / shortestRaw, 3) << "the curve parameter alone would not give a steady speed";
}

TEST_F(Road, AStraightRoadIsAsLongAsItsTwoPointsAreApart) {
  Lay({{1, 0, 1}, {4, 0, 5}});
  EXPECT_NEAR(rail.length(), 5, 1e-3f);
  EXPECT_LT(math::Distance(rail.PositionAt(2.5f), Vector3(2.5f, 0, 3)), 1e-3f);
  EXPECT_LT(math::Distance(rail.DirectionAt(1), Vector3(0.6f, 0, 0.8f)), 1e-3f);
}

struct ShortRoad {
  const char* name;
  std::vector<Vector3> points;
  Vector3 at;
};

class ShortRoads : public Road, public ::testing::WithParamInterface<ShortRoad> {};

TEST_P(ShortRoads, HaveNoLengthAndStayOnTheirPointWithNoHeading) {
  Lay(GetParam().points);
  EXPECT_FLOAT_EQ(rail.length(), 0);
  for (float d : {-1.0f, 0.0f, 3.0f}) EXPECT_LT(math::Distance(rail.PositionAt(d), GetParam().at), 1e-5f);
  EXPECT_EQ(rail.DirectionAt(1), Vector3(0, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Road, ShortRoads,
                         ::testing::Values(ShortRoad{"NoPoints", {}, {0, 0, 0}},
                                           ShortRoad{"OnePoint", {{3, 0, 7}}, {3, 0, 7}},
                                           ShortRoad{"TwoPointsOnEachOther", {{2, 1, 2}, {2, 1, 2}}, {2, 1, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
