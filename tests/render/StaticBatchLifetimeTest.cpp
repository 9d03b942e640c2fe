// Merges of segments that are built and destroyed level after level: the list of merges must
// hold only the live ones, and an index is never handed out twice.

#include <gtest/gtest.h>

#include <set>

#include "engine/core/World.h"
#include "engine/render/RenderService.h"
#include "engine/render/Renderer.h"
#include "engine/render/StaticBatching.h"

namespace {

TEST(StaticBatchLifetime, MergesOfDestroyedSegmentsAreForgotten) {
  engine::World world;
  engine::RenderService& render = world.Service<engine::RenderService>();
  std::set<int> indexes;
  engine::GameObject* previous = nullptr;
  for (int level = 0; level < 50; ++level) {
    if (previous) world.Destroy(previous);
    world.StepFrames(1, 1 / 60.f);  // the destroy lands at the frame's end, as in play
    engine::GameObject* jing = world.CreateObject("Jing");
    for (int i = 0; i < 3; ++i) world.CreateObject("box", &jing->transform())->AddComponent<engine::MeshRenderer>();
    const int index = engine::StaticBatching::Combine(*jing);
    ASSERT_GE(index, 0);
    EXPECT_TRUE(indexes.insert(index).second) << "index " << index << " handed out twice";
    previous = jing;
    ASSERT_EQ(render.staticBatches().size(), 1u) << "level " << level;
    EXPECT_EQ(render.staticBatches().back().index, index);
  }
  // A merge whose root lives on is kept next to a new one.
  engine::GameObject* other = world.CreateObject("Other");
  world.CreateObject("box", &other->transform())->AddComponent<engine::MeshRenderer>();
  engine::StaticBatching::Combine(*other);
  EXPECT_EQ(render.staticBatches().size(), 2u);
}

}  // namespace
