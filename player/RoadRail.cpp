/*
 * Turns a distance driven into a place and a heading on a spline. SetRoad samples the curve into
 * two parallel tables, and PercentAt searches the lengths and interpolates the parameters.
 * Position and heading both build on that. The spline is held by pointer, so it must outlive the
 * rail's use of it, and changed points need another SetRoad.
 */
#include "player/RoadRail.h"

#include <algorithm>

#include "player/Spline.h"

using engine::Vector3;
namespace math = engine::math;

namespace {
constexpr float kHeadingProbe = 0.25f;  // road length either side used to read the heading
}

void RoadRail::SetRoad(Spline& spline, std::vector<Vector3> points) {
  spline_ = &spline;
  spline.points = std::move(points);
  lengths_.clear();
  percents_.clear();
  // Fewer than two points still count as one segment, which keeps samples above zero for the
  // division below. Three points give 2 segments, 512 samples and 513 table entries.
  const int segments = std::max(1, static_cast<int>(spline.points.size()) - 1);
  const int samples = segments * kSamplesPerSegment;
  lengths_.reserve(samples + 1);
  percents_.reserve(samples + 1);
  Vector3 last = spline.EvaluatePosition(0);
  float run = 0;
  for (int i = 0; i <= samples; ++i) {
    const float percent = static_cast<float>(i) / static_cast<float>(samples);
    const Vector3 p = spline.EvaluatePosition(percent);
    run += math::Distance(p, last);
    last = p;
    lengths_.push_back(run);
    percents_.push_back(percent);
  }
}

float RoadRail::PercentAt(float distance) const {
  if (lengths_.empty() || length() <= 0) return distance > 0 ? 1.0f : 0.0f;
  if (distance <= 0) return 0;
  if (distance >= length()) return 1;
  // The first entry is 0 and distance lies strictly between 0 and the length, so hi is at least 1
  // and inside the table. With lengths 0, 2, 6 and distance 3, hi is 2, lo is 1 and k is 0.25.
  const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
  const size_t hi = static_cast<size_t>(it - lengths_.begin());
  const size_t lo = hi - 1;
  const float span = lengths_[hi] - lengths_[lo];
  const float k = span > 0 ? (distance - lengths_[lo]) / span : 0;
  return percents_[lo] + k * (percents_[hi] - percents_[lo]);
}

Vector3 RoadRail::PositionAt(float distance) const {
  if (!spline_) return Vector3{0, 0, 0};
  return spline_->EvaluatePosition(PercentAt(distance));
}

Vector3 RoadRail::DirectionAt(float distance) const {
  if (!spline_ || length() <= 0) return Vector3{0, 0, 0};
  // Read the heading over a short stretch that stays on the road at its ends.
  const float probe = std::min(kHeadingProbe, length() / 2);
  // The window slides inward rather than shrinking: on a road of length 10, distance 0 reads 0 to
  // 0.5 and distance 10 reads 9.5 to 10.
  const float from = std::clamp(distance - probe, 0.0f, length() - 2 * probe);
  Vector3 d = PositionAt(from + 2 * probe) - PositionAt(from);
  d.y = 0;
  return math::Normalized(d);
}
