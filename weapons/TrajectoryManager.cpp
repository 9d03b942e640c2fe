/*
 * Turns a start, an end and a speed into a list of points, and later a time into a place on that
 * list. The duration comes first, then a velocity that reaches the end in that time, with or
 * without gravity, then points evenly spaced in time. An offset curve may then bend the points
 * sideways and upwards, with zero offset at both ends so the path still meets its target. Callers
 * keep the points and the duration and look positions up by elapsed time. Only spNum is shared
 * between paths.
 */
#include "weapons/TrajectoryManager.h"

#include <array>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Offsets beyond the eighth are ignored by the curve; the longest table built here has six.
constexpr int kMaxKeys = 8;

// A keyframe curve with evenly spaced keys and the smooth tangents of the engine's curves
// (each key's slope is the one between its neighbours), kept on the stack so building a
// path allocates nothing.
class SmallCurve {
 public:
  SmallCurve(const Vector2* offsets, int count, bool useX, float scale) : count_(count < kMaxKeys ? count : kMaxKeys) {
    for (int i = 0; i < count_; ++i) {
      time_[i] = count_ > 1 ? static_cast<float>(i) / static_cast<float>(count_ - 1) : 0.0f;
      value_[i] = (useX ? offsets[i].x : offsets[i].y) * scale;
    }
    // The end keys have one neighbour and use the slope to it. Values 0, 2, 0 at times 0, 0.5, 1
    // get slopes 4, 0 and -4, so the curve leaves steeply and is level at its top.
    for (int i = 0; i < count_; ++i) {
      const int prev = i == 0 ? 0 : i - 1;
      const int next = i + 1 == count_ ? count_ - 1 : i + 1;
      const float dt = time_[next] - time_[prev];
      slope_[i] = dt > 0 ? (value_[next] - value_[prev]) / dt : 0.0f;
    }
  }

  float Evaluate(float t) const {
    if (count_ == 0) return 0.0f;
    if (t <= time_[0]) return value_[0];
    if (t >= time_[count_ - 1]) return value_[count_ - 1];
    int k = 1;
    while (k < count_ - 1 && time_[k] < t) ++k;
    const float dt = time_[k] - time_[k - 1];
    const float s = (t - time_[k - 1]) / dt;
    const float s2 = s * s, s3 = s2 * s;
    // The cubic Hermite weights. Slopes are per unit of curve time while s runs from 0 to 1 within
    // one segment, hence the factor dt. With values 0, 2, 0, t = 0.25 gives s = 0.5 and 0.25 + 1 =
    // 1.25.
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * value_[k - 1] + h10 * dt * slope_[k - 1] + h01 * value_[k] + h11 * dt * slope_[k];
  }

 private:
  int count_;
  std::array<float, kMaxKeys> time_{};
  std::array<float, kMaxKeys> value_{};
  std::array<float, kMaxKeys> slope_{};
};

// Follows the physics service where there is one, so arcs match the scene's gravity; without a
// world or the service it falls back to -9.81.
float GravityY() {
  engine::World* world = engine::World::CurrentOrNull();
  if (!world) return -9.81f;
  if (auto* physics = world->GetService<engine::Physics>()) return physics->gravity().y;
  return -9.81f;
}

// The straight segment, for flights without a usable duration.
void FillSegment(TrajectoryManager::Path& points, const Vector3& s, const Vector3& e, int count) {
  points.clear();
  for (int i = 0; i < count; ++i)
    points.push_back(count > 1 ? engine::math::LerpUnclamped(s, e, static_cast<float>(i) / (count - 1)) : e);
}

// Spreads the points so that the first falls at 0 and the last at total; a lone point sits at 0,
// which also avoids dividing by zero.
float PointTime(int i, float total, int count) { return count > 1 ? (1.0f / (count - 1)) * (i * total) : 0.0f; }

}  // namespace

// Index of the next height for CalculateTrajectoryNew, shared by all its callers and kept within 0
// to 2, the size of its table.
int TrajectoryManager::spNum = 0;

float TrajectoryManager::CalculateTotalTime(const Vector3& startPoint, const Vector3& endPoint, float speed) {
  // Written as a negation so that a NaN speed is turned away along with zero and negative ones.
  if (!(speed > 0)) return 0.0f;
  const float dx = endPoint.x - startPoint.x, dz = endPoint.z - startPoint.z;
  // Speed counts along the ground only: a target 30 away and 5 higher at speed 20 takes 1.5 s, as
  // a level one would. A purely vertical shot has no ground distance and uses the full distance
  // instead.
  const float horizontal = std::sqrt(dx * dx + dz * dz);
  if (horizontal > 0) return horizontal / speed;
  return engine::math::Distance(startPoint, endPoint) / speed;
}

Vector3 TrajectoryManager::CalculateVelocity(const Vector3& startPoint, const Vector3& endPoint, float speed) {
  const float t = CalculateTotalTime(startPoint, endPoint, speed);
  if (t <= 0) return {0, 0, 0};
  const float g = GravityY();
  // Solves y = vy * t + g * t * t / 2 for vy. On level ground with t = 1.5 and g = -9.81 that is
  // about 7.36 upwards, just enough to be back at the starting height after 1.5 s.
  return {(endPoint.x - startPoint.x) / t, (endPoint.y - startPoint.y - 0.5f * g * t * t) / t,
          (endPoint.z - startPoint.z) / t};
}

Vector3 TrajectoryManager::CalculateVelocityNew(const Vector3& startPoint, const Vector3& endPoint, float speed) {
  const float t = CalculateTotalTime(startPoint, endPoint, speed);
  if (t <= 0) return {0, 0, 0};
  return (endPoint - startPoint) / t;
}

void TrajectoryManager::CalculateGravityTrajectoryVelocity(Path& points, const Vector3& startPoint,
                                                           const Vector3& velocity, float totalTime, int pointsCount) {
  points.clear();
  const float g = GravityY();
  for (int i = 0; i < pointsCount; ++i) {
    const float t = PointTime(i, totalTime, pointsCount);
    points.push_back({startPoint.x + velocity.x * t, startPoint.y + velocity.y * t + 0.5f * g * t * t,
                      startPoint.z + velocity.z * t});
  }
}

void TrajectoryManager::CalculateGravityTrajectoryVelocityNew(Path& points, const Vector3& startPoint,
                                                              const Vector3& velocity, float totalTime,
                                                              int pointsCount) {
  points.clear();
  for (int i = 0; i < pointsCount; ++i) points.push_back(startPoint + velocity * PointTime(i, totalTime, pointsCount));
}

void TrajectoryManager::CalculateGravityTrajectory(Path& points, const Vector3& startPoint, const Vector3& endPoint,
                                                   float speed) {
  const float t = CalculateTotalTime(startPoint, endPoint, speed);
  // A zero time means an unusable speed or a start equal to the end. The segment still gives
  // callers kPointCount points to read.
  if (t <= 0) return FillSegment(points, startPoint, endPoint, kPointCount);
  CalculateGravityTrajectoryVelocity(points, startPoint, CalculateVelocity(startPoint, endPoint, speed), t,
                                     kPointCount);
  points.back() = endPoint;  // the arc's own end, without the rounding of the last step
}

void TrajectoryManager::CalculateGravityTrajectoryNew(Path& points, const Vector3& startPoint, const Vector3& endPoint,
                                                      float speed) {
  const float t = CalculateTotalTime(startPoint, endPoint, speed);
  if (t <= 0) return FillSegment(points, startPoint, endPoint, kPointCount);
  CalculateGravityTrajectoryVelocityNew(points, startPoint, CalculateVelocityNew(startPoint, endPoint, speed), t,
                                        kPointCount);
  points.back() = endPoint;
}

void TrajectoryManager::ApplyTrajectoryOffsetCurved(Path& points, std::span<const Vector2> offsets, float xMultiplier) {
  const int offsetCount = static_cast<int>(offsets.size());
  if (points.empty()) return;
  Vector3 d = points.back() - points.front();
  // Height is dropped so that the sideways offset stays level even when the target is above or
  // below. For a heading along +z with +y up, side points along -x.
  d.y = 0;
  d = engine::math::Normalized(d);
  const Vector3 side = engine::math::Normalized(glm::cross(d, engine::math::kUp));
  // The multiplier scales both axes, so it doubles height as well as sideways offsets for the
  // callers here.
  const SmallCurve x(offsets.data(), offsetCount, true, xMultiplier);
  const SmallCurve y(offsets.data(), offsetCount, false, xMultiplier);
  const int count = static_cast<int>(points.size());
  for (int k = 0; k < count; ++k) {
    const float u = count > 1 ? static_cast<float>(k) / (count - 1) : 0.0f;
    points[k] += side * x.Evaluate(u);
    points[k] += engine::math::kUp * y.Evaluate(u);
  }
}

void TrajectoryManager::CalculateTrajectory(Path& points, const Vector3& startPoint, const Vector3& endPoint,
                                            float speed, bool isFire) {
  CalculateGravityTrajectory(points, startPoint, endPoint, speed);
  // The middle key adds 2 units of height halfway, or 0.2 for fire, on top of the gravity arc.
  const Vector2 offsets[] = {{0, 0}, {0, isFire ? 0.1f : 1.0f}, {0, 0}};
  ApplyTrajectoryOffsetCurved(points, offsets, 2);
}

void TrajectoryManager::CalculateTrajectory304(Path& points, const Vector3& startPoint, const Vector3& endPoint,
                                               float speed) {
  CalculateGravityTrajectory(points, startPoint, endPoint, speed);
  const Vector2 offsets[] = {{0, 0}, {0, 0.1f}, {0, 0}};
  ApplyTrajectoryOffsetCurved(points, offsets, 2);
}

void TrajectoryManager::CalculateTrajectoryNew(Path& points, const Vector3& startPoint, const Vector3& endPoint,
                                               float speed, bool isLeft) {
  CalculateGravityTrajectoryNew(points, startPoint, endPoint, speed);
  constexpr float kHeights[] = {1.3f, 1.0f, 0.7f};
  // Bends 2 units to one side halfway, with a lift that cycles through 2.6, 2.0 and 1.4 units on
  // successive calls, so rockets fired in a row take different curves.
  const Vector2 offsets[] = {{0, 0}, {isLeft ? 1.0f : -1.0f, kHeights[spNum]}, {0, 0}};
  ApplyTrajectoryOffsetCurved(points, offsets, 2);
  spNum = (spNum + 1) % 3;
}

void TrajectoryManager::CalculateTrajectoryBoss(Path& points, const Vector3& startPoint, const Vector3& endPoint,
                                                float speed, bool /*isPlayer*/) {
  CalculateGravityTrajectoryNew(points, startPoint, endPoint, speed);
  // Six keys fall at 0, 0.2, 0.4, 0.6, 0.8 and 1, and only keys 1 to 3 get a random offset, up to
  // 0.4 units each way after doubling. Key 4 is zero, but its slope still comes from key 3, so a
  // slight sway fades out over the last fifth.
  Vector2 offsets[6] = {};
  engine::Random& random = engine::World::Current().random();
  for (int i = 1; i <= 3; ++i) {
    offsets[i].x = random.Range(-0.2f, 0.2f);
    offsets[i].y = random.Range(-0.2f, 0.2f);
  }
  ApplyTrajectoryOffsetCurved(points, offsets, 2);
}

Vector3 TrajectoryManager::CalculateTrajectoryPosition(const Path& trajectory, float duration, float time) {
  if (trajectory.empty()) return {0, 0, 0};
  const int count = static_cast<int>(trajectory.size());
  // These early returns also cover a zero duration and keep k + 1 within the list below.
  if (time >= duration || count < 2) return trajectory.back();
  if (time <= 0) return trajectory.front();
  // Points are evenly spaced in time, so the index follows directly: with 11 points, a duration of
  // 2 and a time of 0.5, u is 2.5, halfway between points 2 and 3.
  const float u = time / duration * (count - 1);
  const int k = static_cast<int>(std::floor(u));
  return engine::math::LerpUnclamped(trajectory[k], trajectory[k + 1], u - k);
}
