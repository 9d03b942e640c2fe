/*
 * Tests the scene side of rendering without drawing a picture: which objects a camera collects,
 * how static objects are merged, and how particles, lines, trails and the sky behave. Each test
 * gets a fresh world from the fixture and builds its objects there. The tests of effects over time
 * step the world at a fixed frame length, so their expected counts follow from durations and frame
 * numbers. State is then read back through the components, the render service or the captured log.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/StaticBatching.h"

namespace {

constexpr float kFrame = 1 / 60.f;

class RendererTest : public ::testing::Test {
 protected:
  // Must stay declared above `render`, whose initialiser asks this world for its service; members
  // are initialised in the order they are declared.
  engine::World world;
  engine::RenderService& render = world.Service<engine::RenderService>();

  // Sets no mesh or material, so the tests see the renderer's defaults: a box with the default
  // material. The position is in world space, even under a parent.
  engine::MeshRenderer* Box(const char* name, engine::Vector3 at, engine::Transform* parent = nullptr) {
    engine::GameObject* o = world.CreateObject(name, parent);
    o->transform().SetPosition(at);
    return o->AddComponent<engine::MeshRenderer>();
  }
};

TEST_F(RendererTest, DrawListHoldsOnlyWhatTheCameraCanSee) {
  auto* camera = world.CreateObject("cam")->AddComponent<engine::Camera>();
  // Clears bit 5 alone, so layer 5 is hidden from this camera and all the other layers stay
  // visible.
  camera->SetCullingMask(~(1 << 5));
  auto* ahead = Box("ahead", {0, 0, 10});
  Box("behind", {0, 0, -10});
  Box("farAway", {0, 0, 5000});
  Box("offToTheSide", {500, 0, 10});
  // This box and the next two stand exactly where "ahead" is seen, so only the layer, the inactive
  // object or the disabled component can keep them out of the list.
  Box("uiLayer", {0, 0, 10})->gameObject().SetLayer(5);
  Box("hidden", {0, 0, 10})->gameObject().SetActive(false);
  Box("disabled", {0, 0, 10})->SetEnabled(false);
  auto* edge = Box("straddlesTheEdge", {0, 0, 0.2f});  // partly behind the near plane: still drawn
  edge->transform().SetLocalScale({1, 1, 1});

  std::vector<engine::DrawItem> items;
  render.CollectVisible(*camera, items);
  std::vector<std::string> names;
  for (const auto& i : items) names.push_back(i.renderer->gameObject().name());
  // Compares whole lists, so an extra item, a missing one or a changed order fails.
  EXPECT_EQ(names, (std::vector<std::string>{"ahead", "straddlesTheEdge"}));
  EXPECT_EQ(items[0].mesh, engine::PrimitiveMesh::Box);
  EXPECT_EQ(items[0].material, ahead->sharedMaterial().get());
}

TEST_F(RendererTest, StaticBatchingRecordsTheMergeOnce) {
  engine::GameObject* jing = world.CreateObject("Jing");
  auto* wall = Box("wall", {0, 0, 0}, &jing->transform());
  auto* crate = Box("crate", {1, 0, 0}, &jing->transform());
  // Hangs below the crate and not directly below the root, so the count of three objects shows
  // that the merge goes down the whole hierarchy.
  Box("xiao", {2, 0, 0}, &crate->transform());
  auto grey = std::make_shared<engine::Material>("grey");
  wall->SetSharedMaterial(grey);
  crate->SetSharedMaterial(grey);
  // Gives a batch number from 0 upwards, or -1 when nothing could be merged. Objects already in a
  // batch are not taken again, which is why the second call below returns -1 and does not record
  // another batch.
  const int batch = engine::StaticBatching::Combine(*jing);
  ASSERT_GE(batch, 0);
  EXPECT_TRUE(wall->isPartOfStaticBatch());
  ASSERT_EQ(render.staticBatches().size(), 1u);
  EXPECT_EQ(render.staticBatches()[0].objects.size(), 3u);
  EXPECT_EQ(render.staticBatches()[0].materialGroups, 2);  // grey, and the third box's default
  EXPECT_EQ(engine::StaticBatching::Combine(*jing), -1);   // nothing left to merge
  // Merging must leave the objects' own transforms alone.
  EXPECT_EQ(wall->transform().position(), (engine::Vector3{0, 0, 0}));
}

TEST_F(RendererTest, ParticleSystemPlaysForItsDurationThenItsParticlesDie) {
  engine::GameObject* fx = world.CreateObject("Fx_Explorer");
  auto* ps = fx->AddComponent<engine::ParticleSystem>();
  auto* child = world.CreateObject("sparks", &fx->transform())->AddComponent<engine::ParticleSystem>();
  // Emission lasts 1 s and each particle 0.5 s, so a run is over about 1.5 s after Play. The steps
  // below look at 0.9 s (emitting), 1.1 s (emission over, particles left) and 1.6 s (nothing
  // left).
  for (auto* p : {ps, child}) {
    p->main().loop = false;
    p->main().duration = 1.0f;
    p->main().startLifetime = 0.5f;
  }
  EXPECT_TRUE(ps->isPlaying());  // playOnAwake
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(child->isPlaying());  // Stop reaches the children
  EXPECT_TRUE(ps->IsAlive());        // what was out lives on

  ps->Play();
  // Play reaches the children just as Stop does.
  EXPECT_TRUE(child->isPlaying());
  world.StepSeconds(0.9f, kFrame);
  EXPECT_TRUE(ps->isEmitting());
  EXPECT_GT(ps->particleCount(), 0);
  world.StepSeconds(0.2f, kFrame);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());  // the last particles are still out
  world.StepSeconds(0.5f, kFrame);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->IsAlive());

  ps->main().loop = true;
  ps->Play(false);
  // Five times the duration, so a system that ignored `loop` would long have finished.
  world.StepSeconds(5.0f, kFrame);
  EXPECT_TRUE(ps->isPlaying());
}

TEST_F(RendererTest, LinesTakeTheirPointsAndTrailsForgetOnClear) {
  auto* line = world.CreateObject("fx_line")->AddComponent<engine::LineRenderer>();
  line->SetPositionCount(2);
  line->SetPosition(0, {0, 1, 0});
  line->SetPosition(1, {0, 1, 50});
  // Has to exist before the bad call, or the message would not be captured.
  engine::LogCapture log;
  // With two positions the valid indices are 0 and 1. Index 2 is logged and dropped: the line
  // neither grows nor loses the points it has.
  line->SetPosition(2, {9, 9, 9});
  EXPECT_TRUE(log.ContainsSubstring("no position 2 of 2"));
  EXPECT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->GetPosition(1), (engine::Vector3{0, 1, 50}));
  // From here the stored points count as local to the object: point 0 at (0, 1, 0) with the object
  // moved to (1, 0, 0) gives (1, 1, 0) in the world.
  line->SetUseWorldSpace(false);
  line->transform().SetPosition({1, 0, 0});
  EXPECT_EQ(line->WorldPosition(0), (engine::Vector3{1, 1, 0}));

  engine::GameObject* bullet = world.CreateObject("bullet");
  auto* trail = bullet->AddComponent<engine::TrailRenderer>();
  trail->SetTime(0.5f);
  // Twenty frames last a third of a second, less than the trail's 0.5 s, so no point has expired
  // yet when they are counted.
  for (int i = 0; i < 20; ++i) {
    bullet->transform().Translate({0, 0, 1});
    world.Step(kFrame);
  }
  EXPECT_GT(trail->positionCount(), 10);
  // The newest point is the last one and sits at the object itself.
  EXPECT_EQ(trail->GetPosition(trail->positionCount() - 1), bullet->transform().position());
  trail->Clear();  // back to the pool: no streak from the old place
  bullet->transform().SetPosition({100, 0, 0});
  world.Step(kFrame);
  // The jump of 100 units leaves just the point at the new place; a second one would draw a streak
  // from the old position.
  EXPECT_EQ(trail->positionCount(), 1);
  world.StepSeconds(1.0f, kFrame);  // standing still: old points expire
  EXPECT_LE(trail->positionCount(), 2);
}

// A trail that runs for a long time keeps only its last `time` seconds, oldest first, through
// the in-place compaction of expired points.
TEST_F(RendererTest, ALongTrailKeepsItsLastSecondsInOrder) {
  engine::GameObject* bullet = world.CreateObject("bullet");
  auto* trail = bullet->AddComponent<engine::TrailRenderer>();
  trail->SetTime(0.5f);
  // Far below the one unit moved per frame, so the distance limit does not hold back a point on
  // any frame.
  trail->SetMinVertexDistance(0.01f);
  // Ten seconds of movement against a trail of half a second, so points expire over and over and
  // the compaction gets real use.
  for (int i = 0; i < 600; ++i) {
    bullet->transform().Translate({0, 0, 1});
    world.Step(kFrame);
  }
  // Half a second at 60 frames a second is 30 points; the range leaves room for rounding of the
  // times and for the point at the head.
  EXPECT_GE(trail->positionCount(), 29);
  EXPECT_LE(trail->positionCount(), 32);
  // A step of exactly +1 between neighbours shows the order is oldest first and that no point was
  // lost or doubled when old ones were removed.
  for (int i = 1; i < trail->positionCount(); ++i)
    ASSERT_FLOAT_EQ(trail->GetPosition(i).z - trail->GetPosition(i - 1).z, 1.0f) << i;
  EXPECT_EQ(trail->GetPosition(trail->positionCount() - 1), bullet->transform().position());
}

TEST_F(RendererTest, SkyIsAMaterialOfTheWorld) {
  auto& settings = world.Service<engine::RenderSettings>();
  // A new world already has a sky, before anything sets one.
  ASSERT_NE(settings.skybox(), nullptr);
  EXPECT_EQ(settings.skybox()->shader(), engine::Shaders::kSkyboxGradient);
  auto night = std::make_shared<engine::Material>("sky_night", engine::Shaders::kSkyboxGradient);
  settings.SetSkybox(night);
  // The static accessor must reach the same settings as the world's service, so a sky set through
  // one is seen through the other.
  EXPECT_EQ(engine::RenderSettings::Current().skybox(), night);
}

}  // namespace
