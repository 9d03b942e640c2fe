#pragma once
// A smooth curve through a list of points: a uniform cubic B-spline whose end controls are
// reflected, so it starts on the first point, ends on the last and passes near the points
// between. The parameter is not arc length: each segment takes an equal share of it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class FieldReader;
}

class Spline : public engine::Component {
 public:
  const char* TypeName() const override { return "Spline"; }
  static void ReadFields(Spline& spline, engine::FieldReader& reader);

  std::vector<engine::Vector3> points;  // control points, world space
  bool closed = false;                  // the curve loops back to its start

  // The curve position at percent in [0, 1] (clamped).
  void EvaluatePosition(engine::Vector3& point, float percent);
  engine::Vector3 EvaluatePosition(float percent) {
    engine::Vector3 p{0, 0, 0};
    EvaluatePosition(p, percent);
    return p;
  }

 private:
  engine::Vector3 GetBSplinePoint(int i, float t) const;
};
