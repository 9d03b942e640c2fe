/*
 * Builds the triangles of ribbons and particle quads, appending them to a list the caller owns and
 * keeping no state between calls. A particle's path follows from seed, index and age alone,
 * through Mix and Unit, so nothing is stored per particle. AppendParticles works out from the
 * emission clock which indices may be alive and asks ParticlePosition where each one is.
 * AppendRibbon carries each joint's offset over into the next segment.
 */
#include "engine/platform/desktop/EffectGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine::platform {
namespace {

constexpr float kConeCos = 0.906307787f;  // cos 25 degrees
constexpr float kTwoPi = 6.28318530718f;

std::uint64_t Mix(std::uint64_t x) {  // splitmix64 finaliser
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// The shift leaves 24 bits, as many as a float holds exactly, so the result can be 0 but never 1.
float Unit(std::uint64_t bits) { return static_cast<float>(bits >> 40) / static_cast<float>(1ull << 24); }

Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void AppendRibbon(const Vector3* points, int count, bool loop, float startWidth, float endWidth,
                  const Color& startColor, const Color& endColor, const Vector3& eye, std::vector<EffectVertex>& out) {
  if (count < 2) return;
  const int segments = loop ? count : count - 1;
  float total = 0;
  for (int i = 0; i < segments; ++i) total += glm::length(points[(i + 1) % count] - points[i]);
  if (total <= 1e-6f) return;

  const auto side = [&](int i, float width) {
    const Vector3 prev = points[loop ? (i + count - 1) % count : std::max(i - 1, 0)];
    const Vector3 next = points[loop ? (i + 1) % count : std::min(i + 1, count - 1)];
    const Vector3 p = points[i % count];
    // Square to both the ribbon's direction and the line to the eye, so the strip turns its flat
    // side to the camera. At an open end the point itself stands in for the missing neighbour.
    Vector3 across = glm::cross(next - prev, eye - p);
    const float len = glm::length(across);
    if (len < 1e-9f) return Vector3{0, 0, 0};  // seen end-on: nothing to draw at this point
    return across * (width * 0.5f / len);
  };

  float along = 0;
  Vector3 sideA = side(0, startWidth);
  for (int i = 0; i < segments; ++i) {
    const int j = (i + 1) % count;
    const float ta = along / total;
    along += glm::length(points[j] - points[i]);
    const float tb = along / total;
    const Vector3 sideB = side(j, startWidth + (endWidth - startWidth) * tb);
    const Color ca = Lerp(startColor, endColor, ta), cb = Lerp(startColor, endColor, tb);
    const Vector2 uv{0.5f, 0.5f};
    const EffectVertex a0{points[i] - sideA, uv, ca}, a1{points[i] + sideA, uv, ca};
    const EffectVertex b0{points[j] - sideB, uv, cb}, b1{points[j] + sideB, uv, cb};
    out.insert(out.end(), {a0, a1, b1, a0, b1, b0});
    // Handing the offset on makes neighbouring segments share their corners, so no gap opens at a
    // bend.
    sideA = sideB;
  }
}

Vector3 ParticlePosition(const ParticleSystem::MainModule& main, const ParticleFrame& frame, long long k, float age) {
  const std::uint64_t h = Mix(frame.seed * 0x2545F4914F6CDD1Dull + static_cast<std::uint64_t>(k));
  // Even steps in the cosine, not in the angle, spread the directions evenly over the cone's cap.
  // Unit 0 flies along the axis; 0.5 gives a cosine of 0.953, about 17.6 degrees off it.
  const float cosTheta = 1.0f - (1.0f - kConeCos) * Unit(h);
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  const float phi = kTwoPi * Unit(Mix(h));
  const Vector3 local{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
  return frame.origin + frame.rotation * local * (main.startSpeed * age);
}

int AppendParticles(const ParticleSystem::MainModule& main, const ParticleFrame& frame, const Vector3& cameraRight,
                    const Vector3& cameraUp, std::vector<EffectVertex>& out) {
  if (frame.count <= 0 || main.emissionRate <= 0 || main.startLifetime <= 0) return 0;
  // The newest particle is the last one born by the last emission; the others came before it.
  const long long newest =
      static_cast<long long>(std::floor((frame.lastEmission - main.startDelay) * main.emissionRate));
  if (newest < 0) return 0;
  const float half = main.startSize * 0.5f;
  const Vector3 r = cameraRight * half, u = cameraUp * half;
  const Color base{main.startColor.r * frame.tint.r, main.startColor.g * frame.tint.g, main.startColor.b * frame.tint.b,
                   main.startColor.a * frame.tint.a};
  int drawn = 0;
  // With lastEmission 2.05, no delay and a rate of 10, newest is 20, and a count of 5 makes oldest
  // 16. Once emission stops, newest stays put while time runs on, so the last particles age out.
  const long long oldest = std::max(0LL, newest - frame.count + 1);
  for (long long k = newest; k >= oldest; --k) {
    const float born = main.startDelay + static_cast<float>(k) / main.emissionRate;
    const float age = frame.time - born;
    if (age < 0 || age > main.startLifetime) continue;
    const float life = age / main.startLifetime;
    // Opacity rises over the first tenth of the life and falls over the last three tenths: life
    // 0.05 and life 0.85 both give 0.5.
    const float fade = std::min({1.0f, life / 0.1f, (1.0f - life) / 0.3f});
    const Color c{base.r, base.g, base.b, base.a * std::max(0.0f, fade)};
    const Vector3 p = ParticlePosition(main, frame, k, age);
    const EffectVertex v00{p - r - u, {0, 0}, c}, v01{p - r + u, {0, 1}, c}, v11{p + r + u, {1, 1}, c},
        v10{p + r - u, {1, 0}, c};
    out.insert(out.end(), {v00, v01, v11, v00, v11, v10});
    ++drawn;
  }
  return drawn;
}

}  // namespace engine::platform
