/*
 * Sends calls to an object's components through an interface or a registered string name, and
 * looks components up by type, then checks who answered. The receivers keep running totals, so a
 * test can compare the number of receivers a call reports with the state it left behind. Calls by
 * name depend on the class having registered the method beforehand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Messages.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/World.h"

namespace {

struct IHit {
  virtual ~IHit() = default;
  virtual void OnHit(int damage) = 0;
};

struct HitBox : engine::Component, IHit {
  int total = 0;
  void OnHit(int damage) override { total += damage; }
};

struct Clip : engine::Component {
  int handled = 0;
  std::string last;
  void HandleClip() { ++handled; }
  void Named(const std::string& s) { last = s; }
};

TEST(Messages, ReachEveryImplementerIncludingDisabledOnesButNotInactiveObjects) {
  engine::World world;
  auto* o = world.CreateObject("o");
  auto* a = o->AddComponent<HitBox>();
  auto* b = o->AddComponent<HitBox>();
  b->SetEnabled(false);
  // The disabled b still receives the hit, so two receivers are reported and the totals come to 30
  // + 30 = 60.
  EXPECT_EQ(engine::SendMessage(*o, &IHit::OnHit, 30), 2);
  EXPECT_EQ(a->total + b->total, 60);
  auto* none = world.CreateObject("none");
  EXPECT_EQ(engine::SendMessage(*none, &IHit::OnHit, 1), 0);  // no receiver is fine
  o->SetActive(false);
  EXPECT_EQ(engine::SendMessage(*o, &IHit::OnHit, 30), 0);
}

// The interface first: it sits at another offset in the object than in HitBox.
struct Shield : IHit, engine::Component {
  int taken = 0;
  void OnHit(int damage) override { taken += damage; }
};
struct HeavyHitBox : HitBox {
  int armour = 2;
};

// Lookups remember, per wanted class, which component classes are one and where: asked again
// and again over mixed classes, they must keep giving what dynamic_cast gives.
TEST(Messages, LookupsByInterfaceBaseAndClassAgreeWithTheLanguageCast) {
  engine::World world;
  auto* o = world.CreateObject("o");
  auto* clip = o->AddComponent<Clip>();
  auto* shield = o->AddComponent<Shield>();
  auto* heavy = o->AddComponent<HeavyHitBox>();
  auto* plain = world.CreateObject("plain");
  auto* box = plain->AddComponent<HitBox>();
  for (int round = 0; round < 3; ++round) {
    // Clip comes first but is no IHit, so the first match in the order of adding is the shield,
    // not the heavy box.
    EXPECT_EQ(o->GetComponent<IHit>(), static_cast<IHit*>(shield));
    EXPECT_EQ(o->GetComponent<HitBox>(), static_cast<HitBox*>(heavy));
    EXPECT_EQ(o->GetComponent<HeavyHitBox>(), heavy);
    EXPECT_EQ(o->GetComponent<Clip>(), clip);
    EXPECT_EQ(plain->GetComponent<IHit>(), static_cast<IHit*>(box));
    EXPECT_EQ(plain->GetComponent<HeavyHitBox>(), nullptr);
    EXPECT_EQ(plain->GetComponent<Clip>(), nullptr);
    std::vector<IHit*> hits;
    o->GetComponents(hits);
    // Stops the test here on a wrong size, since the next line reads hits[1].
    ASSERT_EQ(hits.size(), 2u);
    // Starting from a Component pointer forces a run-time cast across to IHit, instead of a plain
    // upcast known at compile time.
    EXPECT_EQ(hits[1], dynamic_cast<IHit*>(static_cast<engine::Component*>(heavy)));
  }
  EXPECT_EQ(engine::SendMessage(*o, &IHit::OnHit, 5), 2);
  EXPECT_EQ(shield->taken, 5);
  EXPECT_EQ(heavy->total, 5);
  EXPECT_EQ(heavy->armour, 2);
}

TEST(Messages, NamedMethodsCallOnlyTheClassesThatRegisteredThem) {
  engine::MethodRegistry::Register<Clip>("HandleClip", &Clip::HandleClip);
  engine::MethodRegistry::Register<Clip>("Named", &Clip::Named);
  engine::World world;
  auto* o = world.CreateObject("o");
  auto* c = o->AddComponent<Clip>();
  o->AddComponent<HitBox>();
  // The HitBox on the same object never registered this name, so only the Clip is counted.
  EXPECT_EQ(engine::MethodRegistry::Call(*o, "HandleClip"), 1);
  // An unknown name reports 0 receivers.
  EXPECT_EQ(engine::MethodRegistry::Call(*o, "Missing"), 0);
  engine::MethodArg arg;
  arg.stringValue = "run";
  engine::MethodRegistry::Call(*o, "Named", arg);
  EXPECT_EQ(c->handled, 1);
  EXPECT_EQ(c->last, "run");
}

}  // namespace
