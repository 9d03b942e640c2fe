/*
 * Evaluates a cubic B-spline from its control points. EvaluatePosition turns the overall parameter
 * into a segment and a local t, and GetBSplinePoint picks four controls for that segment and
 * blends them.
 */
#include "player/Spline.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/ComponentRegistry.h"

using engine::Vector3;

void Spline::ReadFields(Spline& spline, engine::FieldReader& reader) {
  reader.Read("points", spline.points);
  reader.Read("closed", spline.closed);
}

void Spline::EvaluatePosition(Vector3& point, float percent) {
  percent = std::clamp(percent, 0.0f, 1.0f);
  const int n = static_cast<int>(points.size());
  // This clears the stored flag itself, so the curve stays open even if points are added later.
  if (closed && n < 3) closed = false;
  if (n < 2) {
    point = GetBSplinePoint(0, 0);
    return;
  }
  const float u = percent * static_cast<float>(n - 1);
  // With 5 points, 0.625 gives u = 2.5, so segment 2 at t = 0.5. At 1, u is 4 and the clamp keeps
  // segment 3 with t = 1.
  const int s = std::clamp(static_cast<int>(std::floor(u)), 0, n - 2);
  point = GetBSplinePoint(s, u - static_cast<float>(s));
}

Vector3 Spline::GetBSplinePoint(int i, float t) const {
  const int n = static_cast<int>(points.size());
  if (n == 0) return Vector3{0, 0, 0};
  if (n == 1) return points[0];
  t = std::clamp(t, 0.0f, 1.0f);
  const auto& P = points;
  // The closed case steps over P[n - 1], which suits a list whose last point repeats the first.
  Vector3 q0;
  if (i > 0)
    q0 = P[i - 1];
  else if (closed && 0 < n - 2)
    q0 = P[n - 2];
  else
    q0 = 2.0f * P[0] - P[1];  // n >= 2 here, so P[1] exists
  const Vector3 q1 = P[i];
  Vector3 q2;
  if (i + 1 < n)
    q2 = P[i + 1];
  else if (closed && n > 2)
    q2 = P[i + 2 - n];
  else
    q2 = 2.0f * q1 - q0;
  Vector3 q3;
  if (i + 2 < n)
    q3 = P[i + 2];
  else if (!closed || n == 3)
    q3 = 2.0f * q2 - q1;
  else
    q3 = P[i + 3 - n];
  const float t2 = t * t, t3 = t2 * t;
  // At t = 0 the weights are 1/6, 4/6 and 1/6; with the mirrored q0 = 2 q1 - q2 that gives exactly
  // q1.
  return (q0 + 4.0f * q1 + q2) / 6.0f + t * (3.0f * q2 - 3.0f * q0) / 6.0f +
         t2 * (3.0f * q0 - 6.0f * q1 + 3.0f * q2) / 6.0f + t3 * (-q0 + 3.0f * q1 - 3.0f * q2 + q3) / 6.0f;
}
