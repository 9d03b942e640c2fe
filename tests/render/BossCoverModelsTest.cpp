// The shipped boss and cover models: every mesh the templates name is there, closed the right
// way out, low-poly, and the unit-box meshes fill the unit box the templates scale.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/Renderer.h"

namespace {

using engine::ModelLibrary;

struct Shipped {
  const char* file;
  std::vector<const char*> meshes;
  int triangleBudget;  // all the file's meshes together
};

void ExpectClosedOutwardAndLowPoly(const Shipped& s) {
  int triangles = 0;
  for (const char* name : s.meshes) {
    const engine::ModelMesh& m = ModelLibrary::Find(std::string(s.file) + "#" + name);
    triangles += m.triangles();
    for (size_t t = 0; t < m.indices.size() / 3; ++t) {
      const auto& a = m.vertices[m.indices[t * 3]].position;
      const auto& b = m.vertices[m.indices[t * 3 + 1]].position;
      const auto& c = m.vertices[m.indices[t * 3 + 2]].position;
      const engine::Vector3 cross = glm::cross(b - a, c - a);
      if (glm::length(cross) < 1e-7f) continue;
      ASSERT_GT(glm::dot(cross, m.vertices[m.indices[t * 3]].normal), 0) << name << " triangle " << t;
    }
    for (const auto& v : m.vertices) ASSERT_TRUE(v.color.a == 0 || v.color.a == 1) << name;
  }
  EXPECT_LT(triangles, s.triangleBudget) << s.file;
}

TEST(BossCoverModelsTest, EveryMeshFacesOutwardAndStaysLowPoly) {
  engine::World world;
  ExpectClosedOutwardAndLowPoly(
      {"bosses",
       {"boss0_torso",   "boss0_armour",  "boss0_head",   "boss0_crest",  "boss0_arm",      "boss0_minigun",
        "boss0_charge",  "boss0_bottle",  "boss0_legs",   "dog_body",     "dog_head",       "dog_snout",
        "dog_turret",    "dog_leg_front", "dog_leg_rear", "mech_hull",    "mech_cockpit",   "mech_cannon",
        "mech_pod",      "mech_leg",      "mech_foot",    "gunship_hull", "gunship_canopy", "gunship_tail",
        "gunship_rotor", "gunship_gun",   "smoke",        "blast"},
       12000});
  ExpectClosedOutwardAndLowPoly({"cover",
                                 {"crate", "ammo_crate", "jersey", "sandbag_wall", "concrete_barrier", "barrier_snow",
                                  "player_bags", "player_top", "blast_wall", "barrel_red", "barrel_blue"},
                                 6000});
}

// Meshes stored in the unit box: a cover piece, low wall or wall block scaled by its node
// (whose collider is the unit box too) must fill it, or shots would stop at thin air.
TEST(BossCoverModelsTest, UnitMeshesFillTheUnitBox) {
  engine::World world;
  for (const char* name : {"crate", "ammo_crate", "jersey", "sandbag_wall", "concrete_barrier", "player_bags",
                           "player_top", "blast_wall"}) {
    const engine::Bounds b = ModelLibrary::Find(std::string("cover#") + name).bounds;
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(b.center[axis], 0, 0.05f) << name << " axis " << axis;
      EXPECT_NEAR(b.extents[axis], 0.5f, 0.07f) << name << " axis " << axis;
    }
  }
}

}  // namespace
