// The template pool: growth in batches, the order ReturnAll gives objects back, the
// warnings of bad returns and missing templates, and where each kind puts new objects.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "player/ResourceCache.h"
#include "tests/fx/GameFixture.h"

namespace fx_test {
namespace {

// Each test builds a cache over one small template and follows objects between its free list and
// its list of objects in the scene. The fixture runs the base set-up and then registers the
// template text as Test/crate, so that path is enough to build a working cache. Get takes from the
// free list and grows it when it is empty; Return and ReturnAll put objects back. Order is checked
// by comparing pointers, and naming by comparing names.
class Cache : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    world.Service<engine::Resources>().LoadTemplateFromText("Test/crate", R"({"name": "crate"})");
  }
  static std::vector<std::string> Names(const std::vector<engine::GameObject*>& objects) {
    std::vector<std::string> out;
    for (auto* o : objects) out.push_back(o->name());
    return out;
  }
};

TEST_F(Cache, AnEmptyCacheGrowsByOneAtEachGetThatFindsNothingFree) {
  ResourceCache cache("Test/crate", 0, ResourceCache::kProjectile);
  EXPECT_TRUE(cache.freeObjects().empty());
  engine::GameObject* a = cache.Get();
  engine::GameObject* b = cache.Get();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_TRUE(cache.freeObjects().empty());
  EXPECT_EQ(cache.itemsInScene().size(), 2u);
  // The first Get took the single object it had made, so the second finds the list empty and
  // numbering restarts at 0. Names can therefore repeat, and the pointers tell the objects apart.
  EXPECT_EQ(a->name(), "crate0");
  EXPECT_EQ(b->name(), "crate0") << "named after the free objects there were when it was made";
  EXPECT_FALSE(a->activeSelf());
}

TEST_F(Cache, ACacheRefillsInBatchesOfItsInitialSize) {
  ResourceCache cache("Test/crate", 3, ResourceCache::kProjectile);
  EXPECT_EQ(Names(cache.freeObjects()), (std::vector<std::string>{"crate0", "crate1", "crate2"}));
  for (int i = 0; i < 3; ++i) cache.Get();
  EXPECT_TRUE(cache.freeObjects().empty());
  // Nothing is free, so another batch of three is made and one is handed out: 2 stay free, and 3 +
  // 1 = 4 are in the scene.
  engine::GameObject* fourth = cache.Get();
  EXPECT_EQ(fourth->name(), "crate0");
  EXPECT_EQ(cache.freeObjects().size(), 2u);
  EXPECT_EQ(cache.itemsInScene().size(), 4u);
}

TEST_F(Cache, ReturnAllGivesBackTheLastHandedOutFirst) {
  ResourceCache cache("Test/crate", 3, ResourceCache::kProjectile);
  engine::GameObject* a = cache.Get();
  engine::GameObject* b = cache.Get();
  engine::GameObject* c = cache.Get();
  cache.ReturnAll();
  EXPECT_TRUE(cache.itemsInScene().empty());
  // All three were out, so the free list holds just what ReturnAll put there, in the order of the
  // returns.
  EXPECT_EQ(cache.freeObjects(), (std::vector<engine::GameObject*>{c, b, a}));
  EXPECT_EQ(cache.Get(), c) << "taken from the front";
}

TEST_F(Cache, BadReturnsWarnAndChangeNothing) {
  ResourceCache cache("Test/crate", 2, ResourceCache::kProjectile);
  engine::GameObject* a = cache.Get();
  engine::LogCapture log;
  cache.Return(nullptr);
  cache.Return(a);
  // The first return of a is valid and silent, so three calls give two warnings.
  cache.Return(a);
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
  EXPECT_EQ(log.lines()[0].text, "You are trying return null object");
  EXPECT_EQ(log.lines()[1].level, engine::LogLevel::Warning);
  EXPECT_EQ(log.lines()[1].text, "Object [crate0] is already in Free list");
  // Two made, one taken and one put back gives 2. A duplicate entry would give 3 and let one
  // object be handed out twice.
  EXPECT_EQ(cache.freeObjects().size(), 2u);
}

TEST_F(Cache, AMissingTemplateWarnsAtEachAttemptAndGivesNothing) {
  // The capture must exist before the cache: the constructor already tries to fill the list and
  // logs the first of the three warnings, and the two Gets log the others.
  engine::LogCapture log;
  ResourceCache cache("Test/nothing", 2, ResourceCache::kProjectile);
  EXPECT_EQ(cache.Get(), nullptr);
  EXPECT_EQ(cache.Get(), nullptr);
  EXPECT_EQ(log.Count("Can't initialize ResourceCache for resource : Test/nothing"), 3);
}

TEST_F(Cache, EachKindPlacesNewObjectsUnderItsRoot) {
  auto* ui3D = world.CreateObject("UI3DRoot");
  auto* damage = world.CreateObject("damageRoot");
  // A root scale other than 1 gives the last check its meaning: an object that kept its world size
  // under this root would get a local scale of 2, not 1.
  damage->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
  auto& roots = world.Service<CacheRoots>();
  // The roots are set before a cache is built, because the constructor makes its first batch at
  // once and parents it then.
  roots.UI3DRoot = &ui3D->transform();
  roots.damageRoot = &damage->transform();
  struct Case {
    int kind;
    engine::Transform* parent;
  };
  const Case cases[] = {{ResourceCache::kProjectile, &projectileRoot->transform()},
                        {ResourceCache::kEnemy, &enemyRoot->transform()},
                        {ResourceCache::kUi3D, roots.UI3DRoot},
                        {ResourceCache::kDamage, roots.damageRoot}};
  for (const Case& c : cases) {
    ResourceCache cache("Test/crate", 1, c.kind);
    ASSERT_EQ(cache.freeObjects().size(), 1u);
    EXPECT_EQ(cache.freeObjects()[0]->transform().parent(), c.parent) << c.kind;
  }
  ResourceCache arrows("Test/crate", 1, ResourceCache::kDamage);
  EXPECT_EQ(arrows.freeObjects()[0]->transform().localScale(), (engine::Vector3{1, 1, 1}));
}

}  // namespace
}  // namespace fx_test
