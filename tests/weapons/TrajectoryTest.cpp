// Flight paths: the gravity arc lands on its target at the flight time, bent paths keep both
// ends, the walk along a path runs at constant speed through its index range whatever the
// spacing, the boss rockets cycle their heights, and a target with no horizontal distance
// still gets a finite path.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "weapons/TrajectoryManager.h"

namespace weapons_test {
namespace {

using engine::Vector3;
using TM = TrajectoryManager;

// Used for the expected values in this file, so it must equal the gravity of the trajectory code
// or the arc test fails.
constexpr float kG = 9.81f;

// Compares each axis on its own, so eps is not a limit on the distance. A failure is reported at
// these lines and not at the caller's.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// False for infinity as well as for NaN, which are what a division by a zero distance or time
// would leave behind.
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The path functions are static and write their points into path, which a test can reuse. The
// world is there for its random numbers: 5 is the seed that the wobble test relies on.
class Trajectory : public ::testing::Test {
 protected:
  engine::World world{engine::WorldConfig{5, ""}};
  TM::Path path;
};

TEST_F(Trajectory, TheGravityArcLeavesItsStartAndLandsOnItsTargetAtTheFlightTime) {
  const Vector3 s{0, 0, 0}, e{10, 0, 0};
  // Ten units of ground at speed 10 take one second.
  EXPECT_FLOAT_EQ(TM::CalculateTotalTime(s, e, 10), 1.0f);
  TM::CalculateGravityTrajectory(path, s, e, 10);
  ASSERT_EQ(path.size(), 10u);
  EXPECT_EQ(path.front(), s);
  EXPECT_EQ(path.back(), e);
  // A body thrown with the launch velocity is where the path says at every point's time.
  const Vector3 v = TM::CalculateVelocity(s, e, 10);
  // Ten points enclose nine equal time intervals, so point i belongs to i/9 of the one-second
  // flight.
  for (int i = 0; i < 10; ++i) {
    const float t = i / 9.0f;
    ExpectNear(path[i], s + v * t + Vector3(0, -0.5f * kG * t * t, 0));
  }
  // On level ground the height is g/2 * t * (1 - t). At t = 4/9 that is g/2 * 20/81 = 10g/81,
  // about 1.21. Point 5 at 5/9 is its mirror image, with the top of the arc between them.
  EXPECT_NEAR(path[4].y, 10 * kG / 81, 1e-4f);
  EXPECT_NEAR(path[5].y, 10 * kG / 81, 1e-4f);
  ExpectNear(TM::CalculateTrajectoryPosition(path, 1.0f, 1.0f), e);
}

TEST_F(Trajectory, OnlyTheHorizontalDistanceSetsTheFlightTime) {
  struct Case {
    Vector3 e;
    float speed, time;
  };
  // The case 50 units higher takes the same second as the level one. The third is 20 / 5 = 4, and
  // the last covers a ground distance of 5 at speed 2.5, so 2.
  for (const Case& c :
       {Case{{10, 0, 0}, 10, 1}, Case{{10, 50, 0}, 10, 1}, Case{{0, -7, 20}, 5, 4}, Case{{3, 0, 4}, 2.5f, 2}})
    EXPECT_FLOAT_EQ(TM::CalculateTotalTime({0, 0, 0}, c.e, c.speed), c.time) << c.e.y;
}

TEST_F(Trajectory, EveryBentPathKeepsBothEnds) {
  // The ends differ on all three axes, so a mixed-up component would show.
  const Vector3 s{1, 2, 3}, e{-6, 0.5f, 25};
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing. They bring the
    // differing argument lists of the builders to one form.
    void (*build)(TM::Path&, const Vector3&, const Vector3&);
  };
  for (const Case& c : {
           Case{"lobbed",
                [](TM::Path&p, const Vector3&a, const Vector3&b) { TM::CalculateTrajectory(p, a, b, 20, false); }},
           Case{"bottle",
                [](TM::Path&p, const Vector3&a, const Vector3&b) { TM::CalculateTrajectory(p, a, b, 9, true); }},
           Case{"shell", [](TM::Path&p, const Vector3&a, const Vector3&b) { TM::CalculateTrajectory304(p, a, b, 40); }},
           Case{"rocket",
                [](TM::Path&p, const Vector3&a, const Vector3&b) { TM::CalculateTrajectoryNew(p, a, b, 10, true); }},
           Case{"wobble",
                [](TM::Path&p, const Vector3&a, const Vector3&b) { TM::CalculateTrajectoryBoss(p, a, b, 30, false); }},
       }) {
    c.build(path, s, e);
    // The same path is used for every case, so a builder that added to the old points instead of
    // replacing them would fail here.
    ASSERT_EQ(path.size(), 10u) << c.name;
    ExpectNear(path.front(), s);
    ExpectNear(path.back(), e);
    for (const Vector3& p : path) EXPECT_TRUE(Finite(p)) << c.name;
  }
}

TEST_F(Trajectory, TheLobLiftsTheMiddleOfTheArcAndTheBottleBarely) {
  const Vector3 s{0, 0, 0}, e{0, 0, 18};
  TM::Path arc;
  // The plain arc between the same ends is the baseline. Subtracting it leaves only the extra lift
  // at point 4.
  TM::CalculateGravityTrajectory(arc, s, e, 20);
  TM::CalculateTrajectory(path, s, e, 20, false);
  const float lob = path[4].y - arc[4].y;
  TM::CalculateTrajectory(path, s, e, 20, true);
  const float bottle = path[4].y - arc[4].y;
  EXPECT_GT(lob, 1.8f);
  EXPECT_LE(lob, 2.0f + 1e-4f);
  EXPECT_NEAR(bottle * 10, lob, 1e-3f) << "the bottle's lift is a tenth of the grenade's";
  // Height is set to 0 on both sides, so only the track over the ground is compared.
  ExpectNear({path[4].x, 0, path[4].z}, {arc[4].x, 0, arc[4].z});  // no sideways bend
}

TEST_F(Trajectory, BossRocketsBendToTheirSideAndCycleHighMiddleLow) {
  const Vector3 s{0, 0, 0}, e{0, 0, 30};  // flying along +z: left is -x
  // spNum is static and keeps its value between tests, so it is set back to make the first rocket
  // the high one.
  TM::spNum = 0;
  std::vector<float> heights;
  for (int i = 0; i < 4; ++i) {
    TM::CalculateTrajectoryNew(path, s, e, 10, i % 2 == 0);
    heights.push_back(path[4].y);
    if (i % 2 == 0)
      EXPECT_LT(path[4].x, -1.5f) << "left rocket " << i;
    else
      EXPECT_GT(path[4].x, 1.5f) << "right rocket " << i;
  }
  // The heights stand as 1.3 to 1 to 0.7. Left and right rockets alternate within the cycle, so
  // the ratios also show that the side has no influence on height.
  EXPECT_NEAR(heights[1] / heights[0], 1.0f / 1.3f, 1e-4f);
  EXPECT_NEAR(heights[2] / heights[0], 0.7f / 1.3f, 1e-4f);
  EXPECT_FLOAT_EQ(heights[3], heights[0]) << "the fourth is high again";
  // Four rockets take the counter through 0, 1, 2 and 0 again, which leaves it at 1.
  EXPECT_EQ(TM::spNum, 1);
}

TEST_F(Trajectory, TheWalkAlongAPathRunsAtConstantSpeedThroughItsIndexRange) {
  // Unevenly spaced points: each is still reached at its share of the duration.
  const TM::Path uneven{{0, 0, 0}, {1, 0, 0}, {1.5f, 0, 0}, {9, 0, 0}, {10, 0, 0}};
  const float duration = 2;
  for (int i = 0; i < 5; ++i)
    ExpectNear(TM::CalculateTrajectoryPosition(uneven, duration, i * duration / 4), uneven[i]);
  // Five points have four intervals: 1.25 / 2 * 4 = 2.5, halfway between the points at 1.5 and 9,
  // which is 5.25.
  ExpectNear(TM::CalculateTrajectoryPosition(uneven, duration, 1.25f), {5.25f, 0, 0});  // u = 2.5
  // Times outside the flight are held at the ends and do not run on beyond the path.
  ExpectNear(TM::CalculateTrajectoryPosition(uneven, duration, 3), uneven.back());      // past the end
  ExpectNear(TM::CalculateTrajectoryPosition(uneven, duration, -1), uneven.front());
  TM::CalculateGravityTrajectory(path, {0, 0, 0}, {10, 0, 0}, 10);
  // Half the time over nine intervals gives 4.5, the middle between points 4 and 5.
  ExpectNear(TM::CalculateTrajectoryPosition(path, 1, 0.5f), (path[4] + path[5]) * 0.5f);
}

TEST_F(Trajectory, ATargetWithNoHorizontalDistanceStillGetsAFinitePath) {
  struct Case {
    Vector3 s, e;
    float time;
  };
  // With no ground to cover, the height sets the time: 8 / 20 = 0.4 and 4 / 20 = 0.2. When start
  // and target are the same point the time is 0.
  for (const Case& c :
       {Case{{0, 0, 0}, {0, 8, 0}, 0.4f}, Case{{2, 5, 2}, {2, 1, 2}, 0.2f}, Case{{1, 1, 1}, {1, 1, 1}, 0}}) {
    const float t = TM::CalculateTotalTime(c.s, c.e, 20);
    EXPECT_NEAR(t, c.time, 1e-5f);
    EXPECT_TRUE(Finite(TM::CalculateVelocity(c.s, c.e, 20)));
    for (bool isFire : {false, true}) {
      TM::CalculateTrajectory(path, c.s, c.e, 20, isFire);
      ASSERT_EQ(path.size(), 10u);
      for (const Vector3& p : path) EXPECT_TRUE(Finite(p));
      ExpectNear(path.front(), c.s);
      ExpectNear(path.back(), c.e);
      // In the last case the duration is 0 as well, so the walk must give the end without dividing
      // by it.
      ExpectNear(TM::CalculateTrajectoryPosition(path, t, t), c.e);  // lands on its target at its time
      EXPECT_TRUE(Finite(TM::CalculateTrajectoryPosition(path, t, t / 2)));
    }
  }
}

TEST_F(Trajectory, ASpeedThatIsNotPositiveGivesTheStraightSegmentReachedAtOnce) {
  TM::CalculateGravityTrajectory(path, {0, 0, 0}, {9, 0, 0}, 0);
  ASSERT_EQ(path.size(), 10u);
  // Nine units in nine intervals put point i at x = i with no arc at all.
  for (int i = 0; i < 10; ++i) ExpectNear(path[i], {static_cast<float>(i), 0, 0});
  EXPECT_EQ(TM::CalculateTotalTime({0, 0, 0}, {9, 0, 0}, 0), 0.0f);
  EXPECT_EQ(TM::CalculateVelocity({0, 0, 0}, {9, 0, 0}, 0), Vector3(0, 0, 0));
  // A negative speed goes through the bent builder too and must not leave a broken number in the
  // path.
  TM::CalculateTrajectory(path, {0, 0, 0}, {9, 0, 0}, -3, false);
  for (const Vector3& p : path) EXPECT_TRUE(Finite(p));
  // With a duration of 0 the walk gives the end of the path, not its start, even at time 0.
  ExpectNear(TM::CalculateTrajectoryPosition(path, 0, 0), {9, 0, 0});
}

TEST_F(Trajectory, TheWobbleStaysSmallAndFollowsTheWorldsSeed) {
  const Vector3 s{0, 1, 0}, e{0, 1, 30};
  TM::CalculateTrajectoryBoss(path, s, e, 30, true);
  // A copy, because path is filled again further down.
  const TM::Path first = path;
  float most = 0;
  for (int i = 0; i < 10; ++i) {
    // The point on the straight line at the same share of the way, so the distance measured is the
    // wobble alone.
    const Vector3 onLine = s + (e - s) * (i / 9.0f);
    most = std::max(most, engine::math::Distance(path[i], onLine));
  }
  EXPECT_GT(most, 0.0f);
  EXPECT_LT(most, 0.8f) << "two offsets of at most 0.4 each";
  // A new world with the same seed starts the random sequence over. The second path must therefore
  // repeat the first, although the last argument below is different.
  engine::World again{engine::WorldConfig{5, ""}};
  TM::CalculateTrajectoryBoss(path, s, e, 30, false);
  for (int i = 0; i < 10; ++i) ExpectNear(path[i], first[i]);
}

}  // namespace
}  // namespace weapons_test
