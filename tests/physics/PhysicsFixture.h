/*
 * Gives a physics test its own world, since gtest constructs a new fixture object for each test.
 * Box and Sphere go through MakeObject, which names, layers and places the object before the
 * collider is added, and they return the collider so that a test can still change it. Physics time
 * moves only when a test calls Steps or steps the world itself.
 */
#pragma once
// A headless world with helpers that put boxes and spheres into it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace physics_test {

using engine::Vector3;

// Records every trigger enter its object receives.
struct TriggerLog : engine::Component {
  std::vector<engine::Collider*> entered;
  void OnTriggerEnter(engine::Collider& other) override { entered.push_back(&other); }
};

class PhysicsFixture : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  engine::GameObject* MakeObject(const std::string& name, const Vector3& position, int layer = 0,
                                 engine::Transform* parent = nullptr) {
    engine::GameObject* o = world.CreateObject(name, parent);
    o->SetLayer(layer);
    // A world position, set after parenting: a box put at z = 30 under a parent at z = 30 stands
    // at 30, not 60.
    o->transform().SetPosition(position);
    return o;
  }
  engine::BoxCollider* Box(const std::string& name, const Vector3& position, const Vector3& size = Vector3(1),
                           int layer = 0, engine::Transform* parent = nullptr) {
    auto* box = MakeObject(name, position, layer, parent)->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    return box;
  }
  engine::SphereCollider* Sphere(const std::string& name, const Vector3& position, float radius, int layer = 0) {
    auto* s = MakeObject(name, position, layer)->AddComponent<engine::SphereCollider>();
    s->SetRadius(radius);
    return s;
  }
  // Calls Simulate directly, without a world frame; 60 steps are 1.2 s of physics.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) physics().Simulate(kStep);
  }
  engine::Physics& physics() { return world.Service<engine::Physics>(); }

  engine::World world;
};

}  // namespace physics_test
