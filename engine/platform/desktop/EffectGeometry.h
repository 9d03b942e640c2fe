#pragma once
// The CPU side of the drawn effects: camera-facing ribbons for line and trail renderers, and
// camera-facing quads for particles. The engine's particle systems only keep time (how long
// they have played, whether they emit, how many particles would be out); the look is made
// here: particle k is born at startDelay + k / emissionRate, flies from the system along a
// 25-degree cone round its forward axis at startSpeed, and fades out over the end of its
// life. Its direction comes from a hash of the system's seed and k, so a frame draws the same
// picture every run.

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/ParticleSystem.h"

namespace engine::platform {

struct EffectVertex {
  Vector3 position;
  Vector2 uv;  // (0.5, 0.5) is full strength; particles fade to their quad's rim
  Color color;
};

// A ribbon `width` wide facing the eye through the points (triangles, six vertices per
// segment). Width and colour go from start to end along the ribbon's length; a loop closes it.
void AppendRibbon(const Vector3* points, int count, bool loop, float startWidth, float endWidth,
                  const Color& startColor, const Color& endColor, const Vector3& eye, std::vector<EffectVertex>& out);

struct ParticleFrame {
  Vector3 origin{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  float time = 0;          // the system's time()
  float lastEmission = 0;  // system time when it last emitted (= time while emitting)
  int count = 0;           // particles out now (particleCount())
  std::uint64_t seed = 0;
  Color tint = Color::White();  // the material colour
};

// Appends the particles of one system as quads facing the camera; returns how many.
int AppendParticles(const ParticleSystem::MainModule& main, const ParticleFrame& frame, const Vector3& cameraRight,
                    const Vector3& cameraUp, std::vector<EffectVertex>& out);

// Where particle k of a system is `age` seconds after its birth.
Vector3 ParticlePosition(const ParticleSystem::MainModule& main, const ParticleFrame& frame, long long k, float age);

}  // namespace engine::platform
