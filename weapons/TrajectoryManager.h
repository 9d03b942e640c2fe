#pragma once
// Flight paths of the projectiles that do not fly straight: lobbed grenades and bottles, the
// flat arcs of the explosive shells, wobbling shots and curving boss rockets. A path is 10
// world points from the start to the target, built once per spawn into the projectile's own
// list (whose capacity it keeps, so a re-spawn allocates nothing); the projectile then asks
// for its place at its age. Everything is pure except the boss-rocket height counter.
//
// A target straight above or below the start (no horizontal distance) would give a zero
// flight time; such paths take the straight-line distance over the speed instead, and a
// target on the start itself is reached at once (every point on it).

#include <span>
#include <vector>

#include "engine/math/Math.h"

class TrajectoryManager {
 public:
  using Path = std::vector<engine::Vector3>;
  static constexpr int kPointCount = 10;

  // Which of three heights the next boss rocket takes (0, 1, 2, 0, ...); never reset.
  static int spNum;

  // Flight duration: the horizontal distance over the speed (the straight distance when the
  // horizontal one is zero); 0 for a speed that is not positive or a target on the start.
  static float CalculateTotalTime(const engine::Vector3& startPoint, const engine::Vector3& endPoint, float speed);
  // Launch velocity of a body under gravity that reaches the end after the total time.
  static engine::Vector3 CalculateVelocity(const engine::Vector3& startPoint, const engine::Vector3& endPoint,
                                           float speed);
  // Velocity of a straight flight that reaches the end after the total time.
  static engine::Vector3 CalculateVelocityNew(const engine::Vector3& startPoint, const engine::Vector3& endPoint,
                                              float speed);
  static void CalculateGravityTrajectoryVelocity(Path& points, const engine::Vector3& startPoint,
                                                 const engine::Vector3& velocity, float totalTime, int pointsCount);
  static void CalculateGravityTrajectoryVelocityNew(Path& points, const engine::Vector3& startPoint,
                                                    const engine::Vector3& velocity, float totalTime, int pointsCount);
  // 10 points of the gravity arc from start to end.
  static void CalculateGravityTrajectory(Path& points, const engine::Vector3& startPoint,
                                         const engine::Vector3& endPoint, float speed);
  // 10 evenly spaced points on the segment from start to end.
  static void CalculateGravityTrajectoryNew(Path& points, const engine::Vector3& startPoint,
                                            const engine::Vector3& endPoint, float speed);
  // Bends a path in place: offsets[i] = (sideways to the left of travel, up), keys of two
  // smooth curves at curve time i / (count - 1), scaled by xMultiplier.
  static void ApplyTrajectoryOffsetCurved(Path& points, std::span<const engine::Vector2> offsets, float xMultiplier);
  // Lobbed arc of grenades and bottles: the gravity arc lifted by 2 units in the middle
  // (0.2 for isFire).
  static void CalculateTrajectory(Path& points, const engine::Vector3& startPoint, const engine::Vector3& endPoint,
                                  float speed, bool isFire);
  // The flat arc of the explosive shells: the gravity arc lifted by 0.2.
  static void CalculateTrajectory304(Path& points, const engine::Vector3& startPoint, const engine::Vector3& endPoint,
                                     float speed);
  // A boss rocket: a straight line bent 2 units to one side and up by the cycling height.
  static void CalculateTrajectoryNew(Path& points, const engine::Vector3& startPoint, const engine::Vector3& endPoint,
                                     float speed, bool isLeft);
  // A straight line with a random wobble over its first 80 % (the world's random draws).
  static void CalculateTrajectoryBoss(Path& points, const engine::Vector3& startPoint, const engine::Vector3& endPoint,
                                      float speed, bool isPlayer);
  // The place at a given age: constant speed through the index range of the path.
  static engine::Vector3 CalculateTrajectoryPosition(const Path& trajectory, float duration, float time);
};
