// Ragdoll dummies: one cache per new-AI base monster, shared by its level variants; a shown
// dummy goes back after 2.5 s of real time, pauses included, with its bodies at rest.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Rigidbody.h"
#include "player/RagdollController.h"
#include "player/RagdollManager.h"
#include "tables/CsvUtils.h"
#include "tests/fx/GameFixture.h"

namespace fx_test {
namespace {

using _Scripts::CsvDataUtil::CsvUtils;

// Follows ragdoll dummies through their pools: Init fills one cache per base monster, Get moves a
// dummy from the free list to the scene list and shows it, and the dummy goes back once real time
// passes the deadline set at Get. The tests read the lists, the clock and the bodies directly.
// Init has to run first, since CacheOf looks caches up with at, which throws where none exists.
class Ragdoll : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ragdolls->Init();
  }
  ResourceCacheRagdoll& CacheOf(int id) { return *ragdolls->ragdollCache.at(id); }
};

TEST_F(Ragdoll, EveryNewAiMonsterStartingALevelRangeGetsACacheOfTwo) {
  std::vector<int> expected;
  for (int id : CsvUtils::GetMonsterKey()) {
    const auto* m = CsvUtils::GetMonster(id);
    if (m->AIType == 2 && m->min == 1) expected.push_back(id);
  }
  // Without this, a table with no matching row would let two empty lists compare as equal.
  ASSERT_FALSE(expected.empty());
  std::vector<int> ids;
  for (const auto& [id, cache] : ragdolls->ragdollCache) ids.push_back(id);
  // Order counts too: the cache map must iterate in the order of the monster keys.
  EXPECT_EQ(ids, expected);
  for (int id : ids) {
    ResourceCacheRagdoll& cache = CacheOf(id);
    ASSERT_EQ(cache.freeObjects().size(), 2u) << id;
    for (engine::GameObject* dummy : cache.freeObjects()) {
      EXPECT_FALSE(dummy->activeSelf());
      EXPECT_EQ(dummy->transform().parent(), &enemyRoot->transform());
      auto* controller = dummy->GetComponent<RagdollController>();
      ASSERT_NE(controller, nullptr);
      EXPECT_EQ(controller->Id, id);
    }
  }
}

TEST_F(Ragdoll, LevelVariantsShareTheBaseMonstersCache) {
  const int base = 211;
  const int variant = 213;  // the same marksman in levels 61-90
  ASSERT_EQ(CsvUtils::GetMonsterInitId(variant), base);
  engine::GameObject* dummy = ragdolls->Get(variant);
  ASSERT_NE(dummy, nullptr);
  EXPECT_TRUE(dummy->activeSelf());
  // Counted in the cache of 211 although 213 was asked for: the variant is resolved to its base id
  // to find the dummy.
  EXPECT_EQ(CacheOf(base).itemsInScene().size(), 1u);
  EXPECT_EQ(ragdolls->Get(101), nullptr) << "common-AI soldiers have no dummies";
}

TEST_F(Ragdoll, ADummyGoesBackAfterTwoAndAHalfSecondsOfRealTimeEvenThroughAPause) {
  // Set before Get, which fixes the deadline at 100 + 2.5; 102.5 is exact in a float, so plain
  // equality holds.
  world.time().realtimeSinceStartup = 100;
  engine::GameObject* dummy = ragdolls->Get(211);
  ASSERT_NE(dummy, nullptr);
  auto* controller = dummy->GetComponent<RagdollController>();
  EXPECT_EQ(controller->time, 102.5f);
  ASSERT_FALSE(controller->rigidboys.empty());
  engine::Rigidbody* body = controller->rigidboys[0];
  const engine::Vector3 rest = body->transform().localPosition();

  // Thrown and tumbling, then the game is paused almost to a stop.
  body->SetVelocity({0, 3, 6});
  body->SetAngularVelocity({2, 0, 0});
  // At this scale 2.5 s of real time is 0.00025 s of game time, so a countdown in game time would
  // still be running at the 400-frame limit.
  world.time().timeScale = 0.0001f;
  int frames = 0;
  while (dummy->activeSelf() && frames < 400) {
    world.Step(kFrame);
    ++frames;
  }
  EXPECT_EQ(frames, 126) << "the first frame after 102.5 s of real time";
  EXPECT_GT(world.time().realtimeSinceStartup, 102.5);
  EXPECT_EQ(body->transform().localPosition(), rest);
  EXPECT_EQ(body->velocity(), (engine::Vector3{0, 0, 0}));
  EXPECT_EQ(body->angularVelocity(), (engine::Vector3{0, 0, 0}));
  ResourceCacheRagdoll& cache = CacheOf(211);
  EXPECT_TRUE(cache.itemsInScene().empty());
  EXPECT_EQ(cache.freeObjects().back(), dummy);
}

TEST_F(Ragdoll, ReturningADummyThatIsNotOutIsIgnoredAndResetDestroysEveryDummy) {
  ResourceCacheRagdoll& cache = CacheOf(411);
  engine::GameObject* out = cache.Get();
  engine::GameObject* stillFree = cache.freeObjects()[0];
  cache.Return(stillFree);
  cache.Return(nullptr);
  EXPECT_EQ(cache.freeObjects().size(), 1u);
  cache.Return(out);
  cache.Return(out);
  // The second return of the same dummy must not add it again: a third entry would let one dummy
  // be handed out twice.
  EXPECT_EQ(cache.freeObjects().size(), 2u);

  cache.Get();
  // Ids are kept because the pointers must not be used once the objects are destroyed. One dummy
  // is free and one is out, so Reset is checked on both lists.
  const engine::ObjectId a = cache.freeObjects()[0]->id();
  const engine::ObjectId b = cache.itemsInScene()[0]->id();
  cache.Reset();
  EXPECT_TRUE(cache.freeObjects().empty() && cache.itemsInScene().empty());
  world.Step(kFrame);
  EXPECT_FALSE(world.IsAlive(a));
  EXPECT_FALSE(world.IsAlive(b));
}

// A dummy is posed like the dying enemy as it is shown; whatever it went through, each use
// ends with every body back in the pose it was built with, and the next use starts from it.
TEST_F(Ragdoll, EachUseOfADummyEndsInThePoseItWasBuiltWith) {
  ResourceCacheRagdoll& cache = CacheOf(211);
  engine::GameObject* dummy = cache.freeObjects()[0];
  auto* controller = dummy->GetComponent<RagdollController>();
  ASSERT_TRUE(controller->isInit) << "the pool collects the bodies as it builds the dummy";
  std::vector<engine::Vector3> built;
  for (engine::Rigidbody* body : controller->rigidboys) built.push_back(body->transform().localPosition());
  ASSERT_FALSE(built.empty());
  for (int use = 0; use < 2; ++use) {
    world.time().realtimeSinceStartup = 100 + 10 * use;
    engine::GameObject* got = nullptr;
    // The cache is built with two dummies and may give the other one first, so Get is repeated
    // until this one comes.
    for (int tries = 0; tries < 4 && got != dummy; ++tries) got = ragdolls->Get(211);  // handed out in turn
    ASSERT_EQ(got, dummy);
    for (engine::Rigidbody* body : controller->rigidboys) {
      // Added to the current position, so without a reset the shift would carry over into the next
      // use.
      body->transform().SetLocalPosition(body->transform().localPosition() + engine::Vector3{0.5f, 1, 0});
      body->SetVelocity({0, 3, 6});
    }
    for (int f = 0; f < 400 && dummy->activeSelf(); ++f) world.Step(kFrame);
    ASSERT_FALSE(dummy->activeSelf()) << "use " << use;
    for (size_t i = 0; i < built.size(); ++i)
      EXPECT_EQ(controller->rigidboys[i]->transform().localPosition(), built[i]) << "use " << use << ", body " << i;
    // Takes back the other dummy if the tries brought it out, so the second use starts with both
    // free.
    cache.ReturnAll();
  }
}

}  // namespace
}  // namespace fx_test
