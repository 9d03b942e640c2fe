/*
 * Implements scalar, vector, colour and rotation helpers on top of GLM. Angles come in and go out
 * in degrees and are converted to radians just around the trigonometric calls. Several functions
 * test for a tiny length or an empty interval before dividing and return a fixed fallback. Blends
 * clamp t unless their name says Unclamped, and the angle helpers build on Repeat.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/quaternion.hpp>

namespace engine {

Color Color::Lerp(const Color& a, const Color& b, float t) {
  t = math::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace math {
namespace {
float WrapDegrees(float d) {
  float r = std::fmod(d, 360.0f);
  // fmod keeps the sign of d, so -90 stays -90 and becomes 270 here.
  if (r < 0) r += 360.0f;
  // Rounding noise just under a full turn would read as almost 360; it snaps to 0 instead.
  if (r >= 360.0f - 1e-4f) r = 0.0f;
  return r;
}
}  // namespace

Quaternion Euler(const Vector3& d) {
  const Quaternion qx = glm::angleAxis(glm::radians(d.x), kRight);
  const Quaternion qy = glm::angleAxis(glm::radians(d.y), kUp);
  const Quaternion qz = glm::angleAxis(glm::radians(d.z), kForward);
  // The rightmost factor acts on a vector first. EulerAngles assumes this same order, so the two
  // must change together.
  return qy * qx * qz;
}

Vector3 EulerAngles(const Quaternion& q) {
  // With R = Ry * Rx * Rz: forward = (sin y cos x, -sin x, cos y cos x),
  // right.y = cos x sin z, up.y = cos x cos z.
  const Quaternion n = glm::normalize(q);
  const Vector3 f = n * kForward, r = n * kRight, u = n * kUp;
  // Rounding can push f.y slightly past 1 in size, where asin returns NaN.
  const float x = std::asin(std::clamp(-f.y, -1.0f, 1.0f));
  float y, z;
  if (std::fabs(std::cos(x)) > 1e-4f) {
    y = std::atan2(f.x, f.z);
    z = std::atan2(r.y, u.y);
  } else {
    // Looking straight up or down: roll and yaw are one axis; put it all in yaw.
    z = 0;
    // With z at 0 the right axis is (cos y, 0, -sin y), which still gives the yaw when forward has
    // almost no horizontal part.
    y = std::atan2(-r.z, r.x);
  }
  return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  if (glm::length(forward) < kEpsilon) return Quaternion(1, 0, 0, 0);
  const Vector3 f = glm::normalize(forward);
  Vector3 r = glm::cross(up, f);
  // A zero up vector also ends here, since its cross product is zero too.
  if (glm::length(r) < kEpsilon) {
    // Looking straight along up: any right axis works, pick one that is stable.
    r = glm::cross(std::fabs(f.x) < 0.9f ? kRight : kForward, f);
    r = glm::cross(glm::cross(f, r), f);
    if (glm::length(r) < kEpsilon) r = kRight;
  }
  r = glm::normalize(r);
  const Vector3 u = glm::cross(f, r);
  // The columns are the images of the x, y and z axes, so the rotation takes kForward to f.
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  if (glm::length(axis) < kEpsilon) return Quaternion(1, 0, 0, 0);
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  if (glm::length(from) < kEpsilon || glm::length(to) < kEpsilon) return Quaternion(1, 0, 0, 0);
  return glm::rotation(glm::normalize(from), glm::normalize(to));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  // The dot product is the cosine of half the angle. q and -q are the same rotation, so the sign
  // is dropped, and the cap at 1 keeps acos from returning NaN.
  const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return glm::degrees(2.0f * std::acos(d));
}

float Angle(const Vector3& a, const Vector3& b) {
  const float la = glm::length(a), lb = glm::length(b);
  if (la < kEpsilon || lb < kEpsilon) return 0.0f;
  const float c = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
  return glm::degrees(std::acos(c));
}

float SignedAngle(const Vector3& a, const Vector3& b, const Vector3& axis) {
  const float unsignedAngle = Angle(a, b);
  // From +z to +x about +y the cross product points along +y, giving +90; the reverse gives -90.
  const float s = glm::dot(axis, glm::cross(a, b));
  return s < 0 ? -unsignedAngle : unsignedAngle;
}

float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Also works for a descending range: a = 10, b = 0, v = 4 gives 0.6.
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float Repeat(float t, float length) {
  if (length <= 0) return 0;
  // floor makes negative input wrap upwards: t = -30, length = 360 gives 330. The clamp catches
  // rounding, so the result can equal length itself.
  return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
  if (length <= 0) return 0;
  t = Repeat(t, length * 2.0f);
  // Folds a double-length sawtooth into a triangle: t = 4, length = 3 gives 3 - |4 - 3| = 2.
  return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  // From 10 to 350 the wrapped difference is 340, which becomes -20, the shorter way.
  if (d > 180.0f) d -= 360.0f;
  return d;
}

// The result is not wrapped: halfway from 350 to 10 is 360, not 0.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  const Vector3 d = target - current;
  const float len = glm::length(d);
  if (len <= maxDelta || len < kEpsilon) return target;
  return current + d / len * maxDelta;
}

Vector3 Normalized(const Vector3& v) {
  const float l = glm::length(v);
  return l < kEpsilon ? Vector3(0) : v / l;
}

float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
float Magnitude(const Vector3& v) { return glm::length(v); }

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) {
  const float n2 = glm::dot(normal, normal);
  if (n2 < kEpsilon) return v;
  // Dividing by the squared length lets the normal have any length, not just 1.
  return v - normal * (glm::dot(v, normal) / n2);
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Clamp01(t);
  // b and -b are the same rotation; taking the one on a's side makes the blend go the short way.
  Quaternion bb = glm::dot(a, b) < 0 ? -b : b;
  Quaternion r(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t);
  return glm::normalize(r);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Clamp01(t);
  Quaternion bb = glm::dot(a, b) < 0 ? -b : b;
  return glm::normalize(glm::slerp(a, bb, t));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  const float angle = Angle(from, to);
  // Besides ending the motion exactly on the target, this keeps the division below away from a
  // zero angle.
  if (angle < 1e-4f) return to;
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace math
}  // namespace engine
