#pragma once
// Vector maths on GLM with the conventions the game was tuned in: +z forward, +y up,
// +x right; angles in degrees; Euler rotation = yaw (y), then pitch (x), then roll (z),
// i.e. a vector is rotated about z first, then x, then y.

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// RGBA colour with components in [0, 1].
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static Color Lerp(const Color& a, const Color& b, float t);
};

namespace math {

inline constexpr Vector3 kForward{0, 0, 1};
inline constexpr Vector3 kRight{1, 0, 0};
inline constexpr Vector3 kUp{0, 1, 0};
inline constexpr float kEpsilon = 1e-5f;

// Rotation from Euler angles in degrees (yaw y, pitch x, roll z).
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
// Euler angles in degrees of a rotation, each in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
// A zero forward gives the identity; a forward parallel to up picks a stable right axis.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kUp);
Quaternion AngleAxis(float degrees, const Vector3& axis);
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
// Angle in degrees between two rotations (0 .. 180).
float Angle(const Quaternion& a, const Quaternion& b);
// Angle in degrees between two vectors (0 .. 180); 0 when either is zero.
float Angle(const Vector3& a, const Vector3& b);
// Signed angle in degrees from a to b about axis.
float SignedAngle(const Vector3& a, const Vector3& b, const Vector3& axis);

float Clamp01(float t);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
float LerpAngle(float a, float b, float t);
float DeltaAngle(float current, float target);  // shortest signed difference in (-180, 180]
float Repeat(float t, float length);
float PingPong(float t, float length);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);  // t clamped
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
Vector3 Normalized(const Vector3& v);  // zero stays zero
float Distance(const Vector3& a, const Vector3& b);
float Magnitude(const Vector3& v);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal);
// Normalised linear blend of rotations, t clamped; takes the short way round.
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
// Spherical blend of rotations, t clamped; takes the short way round.
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
inline Vector3 Rotate(const Quaternion& q, const Vector3& v) { return q * v; }

}  // namespace math
}  // namespace engine
