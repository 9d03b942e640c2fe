// Ribbons of lines and trails, and the particles drawn for the engine's particle clocks.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/desktop/EffectGeometry.h"
#include "engine/render/ParticleSystem.h"

namespace {

using engine::Color;
using engine::Vector3;
using engine::platform::AppendParticles;
using engine::platform::AppendRibbon;
using engine::platform::EffectVertex;
using engine::platform::ParticleFrame;

TEST(Ribbon, FacesTheEyeAndRunsFromStartToEndWidthAndColour) {
  const Vector3 points[] = {{0, 0, 0}, {0, 0, 5}, {0, 0, 10}};
  const Vector3 eye{0, 20, 5};  // looking down on the line
  std::vector<EffectVertex> out;
  AppendRibbon(points, 3, false, 1.0f, 0.2f, Color{1, 0, 0, 1}, Color{0, 0, 1, 0}, eye, out);
  ASSERT_EQ(out.size(), 12u);  // two segments of two triangles
  // First segment: a0 a1 b1 a0 b1 b0 — the sides lie across the line, flat under the eye.
  EXPECT_NEAR(glm::length(out[1].position - out[0].position), 1.0f, 1e-5f);
  EXPECT_NEAR(out[0].position.y, 0, 1e-6f);
  EXPECT_NEAR(std::fabs(out[0].position.x), 0.5f, 1e-5f);
  EXPECT_NEAR(glm::length(out[6 + 2].position - out[6 + 5].position), 0.2f, 1e-5f);  // the far end
  EXPECT_NEAR(glm::length(out[2].position - out[5].position), 0.6f, 1e-5f);          // halfway
  EXPECT_EQ(out[0].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(out[2].color, (Color{0.5f, 0, 0.5f, 0.5f}));
  EXPECT_EQ(out[8].color, (Color{0, 0, 1, 0}));
  for (const EffectVertex& v : out) EXPECT_EQ(v.uv, (engine::Vector2{0.5f, 0.5f}));  // drawn solid
}

TEST(Ribbon, LoopsCloseAndDegenerateLinesDrawNothing) {
  const Vector3 square[] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
  std::vector<EffectVertex> out;
  AppendRibbon(square, 4, true, 0.1f, 0.1f, Color::White(), Color::White(), {0.5f, 5, 0.5f}, out);
  EXPECT_EQ(out.size(), 24u);
  out.clear();
  AppendRibbon(square, 4, false, 0.1f, 0.1f, Color::White(), Color::White(), {0.5f, 5, 0.5f}, out);
  EXPECT_EQ(out.size(), 18u);

  out.clear();
  const Vector3 same[] = {{2, 2, 2}, {2, 2, 2}};
  AppendRibbon(same, 2, false, 1, 1, Color::White(), Color::White(), {0, 0, 0}, out);
  AppendRibbon(square, 1, false, 1, 1, Color::White(), Color::White(), {0, 0, 0}, out);
  EXPECT_TRUE(out.empty());
}

// A real particle system on an object in a world, stepped by a fixed frame time.
class ParticlesTest : public ::testing::Test {
 protected:
  engine::World world;
  engine::GameObject* object = world.CreateObject("Sparks");
  engine::ParticleSystem* ps = nullptr;
  std::vector<EffectVertex> out;

  void SetUp() override {
    object->transform().SetPosition({1, 2, 3});
    ps = object->AddComponent<engine::ParticleSystem>();
    ps->main().emissionRate = 10;
    ps->main().startLifetime = 2;
    ps->main().startSpeed = 4;
    ps->main().startSize = 0.5f;
    ps->main().startColor = Color{1, 0.5f, 0, 1};
  }
  ParticleFrame FrameOf(float lastEmission) const {
    ParticleFrame f;
    f.origin = object->transform().position();
    f.rotation = object->transform().rotation();
    f.time = ps->time();
    f.lastEmission = lastEmission;
    f.count = ps->particleCount();
    f.seed = object->id();
    return f;
  }
  int Draw(const ParticleFrame& f) {
    out.clear();
    return AppendParticles(ps->main(), f, {1, 0, 0}, {0, 1, 0}, out);
  }
};

TEST_F(ParticlesTest, DrawsWhatTheSystemCountsFlyingOutInItsConeAtItsSpeed) {
  world.StepFrames(90, 1.0f / 60);  // 1.5 s of emission
  const ParticleFrame f = FrameOf(ps->time());
  ASSERT_GT(f.count, 10);
  EXPECT_EQ(Draw(f), f.count);
  EXPECT_EQ(out.size(), static_cast<size_t>(f.count) * 6);
  for (long long k = 0; k < f.count; ++k) {
    const float age = 0.5f + 0.1f * static_cast<float>(k);
    const Vector3 p = engine::platform::ParticlePosition(ps->main(), f, k, age);
    const Vector3 d = p - f.origin;
    EXPECT_NEAR(glm::length(d), 4 * age, 1e-3f);
    EXPECT_GE(glm::dot(glm::normalize(d), Vector3{0, 0, 1}), std::cos(glm::radians(25.0f)) - 1e-4f);
  }
  // Quads face the camera: right and up span them, the size is startSize.
  EXPECT_NEAR(out[2].position.x - out[0].position.x, 0.5f, 1e-4f);
  EXPECT_NEAR(out[2].position.y - out[0].position.y, 0.5f, 1e-4f);
  EXPECT_NEAR(out[2].position.z - out[0].position.z, 0.0f, 1e-4f);

  // The same frame draws the same picture; another system draws another.
  const std::vector<EffectVertex> first = out;
  Draw(f);
  for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i].position, first[i].position);
  ParticleFrame other = f;
  other.seed += 1;
  Draw(other);
  EXPECT_NE(out[0].position, first[0].position);
}

TEST_F(ParticlesTest, AfterStoppingTheOldestLeaveFirstAndTheLastFadeOut) {
  world.StepFrames(60, 1.0f / 60);
  const float stoppedAt = ps->time();
  ps->Stop();
  world.StepFrames(90, 1.0f / 60);  // 1.5 s later: only the last half second's particles are left
  const ParticleFrame f = FrameOf(stoppedAt);
  ASSERT_GT(f.count, 0);
  const int drawn = Draw(f);
  EXPECT_GT(drawn, 0);
  EXPECT_LE(drawn, f.count);
  for (const EffectVertex& v : out) EXPECT_LT(v.color.a, 1.0f);  // all in the last part of their life

  world.StepFrames(40, 1.0f / 60);
  EXPECT_EQ(Draw(FrameOf(stoppedAt)), 0);
}

TEST_F(ParticlesTest, NothingBeforeTheFirstParticleOrWithoutEmission) {
  ParticleFrame f = FrameOf(0);
  f.count = 5;
  f.lastEmission = -0.5f;  // before the start delay ran out
  EXPECT_EQ(Draw(f), 0);
  ps->main().emissionRate = 0;
  f.lastEmission = 1;
  EXPECT_EQ(Draw(f), 0);
}

}  // namespace
