#include <gtest/gtest.h>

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
  EXPECT_EQ(engine::SendMessage(*o, &IHit::OnHit, 30), 2);
  EXPECT_EQ(a->total + b->total, 60);
  auto* none = world.CreateObject("none");
  EXPECT_EQ(engine::SendMessage(*none, &IHit::OnHit, 1), 0);  // no receiver is fine
  o->SetActive(false);
  EXPECT_EQ(engine::SendMessage(*o, &IHit::OnHit, 30), 0);
}

TEST(Messages, NamedMethodsCallOnlyTheClassesThatRegisteredThem) {
  engine::MethodRegistry::Register<Clip>("HandleClip", &Clip::HandleClip);
  engine::MethodRegistry::Register<Clip>("Named", &Clip::Named);
  engine::World world;
  auto* o = world.CreateObject("o");
  auto* c = o->AddComponent<Clip>();
  o->AddComponent<HitBox>();
  EXPECT_EQ(engine::MethodRegistry::Call(*o, "HandleClip"), 1);
  EXPECT_EQ(engine::MethodRegistry::Call(*o, "Missing"), 0);
  engine::MethodArg arg;
  arg.stringValue = "run";
  engine::MethodRegistry::Call(*o, "Named", arg);
  EXPECT_EQ(c->handled, 1);
  EXPECT_EQ(c->last, "run");
}

}  // namespace
