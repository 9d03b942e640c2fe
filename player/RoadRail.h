#pragma once
// A road a vehicle drives along at a steady speed. The road is the smooth curve a `Spline`
// makes of its points; the curve's own parameter gives each segment an equal share whatever
// its length, so the rail measures the curve once and maps a distance driven to the parameter,
// and equal distances take equal time on short and long stretches alike.

#include <vector>

#include "engine/math/Math.h"

class Spline;

class RoadRail {
 public:
  // Lays the road through `points` on `spline` (its points are replaced) and measures it.
  void SetRoad(Spline& spline, std::vector<engine::Vector3> points);

  float length() const { return lengths_.empty() ? 0 : lengths_.back(); }
  // Curve parameter in [0, 1] at `distance` along the road; distances off either end give
  // that end.
  float PercentAt(float distance) const;
  engine::Vector3 PositionAt(float distance) const;
  // Flat unit direction of travel at `distance` (the way the road heads at its ends, too);
  // zero for a road with no length.
  engine::Vector3 DirectionAt(float distance) const;

  static constexpr int kSamplesPerSegment = 256;  // keeps the speed within a few tenths of a percent

 private:
  Spline* spline_ = nullptr;
  std::vector<float> lengths_;   // road length up to each sample
  std::vector<float> percents_;  // curve parameter of each sample
};
