// The primitive meshes: sizes that match the render bounds, unit normals pointing out of the
// surface, triangles wound the way the renderer culls, and closed solids of the right volume.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/platform/desktop/PrimitiveMeshes.h"

namespace {

using engine::PrimitiveMesh;
using engine::Vector3;
using engine::platform::BuildPrimitiveMesh;
using engine::platform::MeshData;

constexpr float kPi = 3.14159265f;

const char* Name(PrimitiveMesh m) {
  switch (m) {
    case PrimitiveMesh::Box:
      return "box";
    case PrimitiveMesh::Cylinder:
      return "cylinder";
    case PrimitiveMesh::Sphere:
      return "sphere";
    case PrimitiveMesh::Capsule:
      return "capsule";
    case PrimitiveMesh::Plane:
      return "plane";
    case PrimitiveMesh::Quad:
      return "quad";
    case PrimitiveMesh::None:
      return "none";
  }
  return "?";
}

TEST(PrimitiveMeshes, FillTheirBoundsWithOutwardUnitNormalsAndClockwiseFrontFaces) {
  for (auto detail : {engine::platform::MeshDetail::Full, engine::platform::MeshDetail::Coarse})
    for (PrimitiveMesh kind : engine::platform::kAllPrimitiveMeshes) {
      SCOPED_TRACE(std::string(Name(kind)) + (detail == engine::platform::MeshDetail::Full ? " full" : " coarse"));
      const MeshData m = BuildPrimitiveMesh(kind, detail);
      ASSERT_FALSE(m.vertices.empty());
      ASSERT_FALSE(m.indices.empty());
      ASSERT_EQ(m.indices.size() % 3, 0u);

      Vector3 lo{1e9f}, hi{-1e9f};
      for (const auto& v : m.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
      }
      const engine::Bounds b = engine::PrimitiveBounds(kind);
      for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(lo[a], b.min()[a], 1e-4f) << "axis " << a;
        EXPECT_NEAR(hi[a], b.max()[a], 1e-4f) << "axis " << a;
      }

      // Seen from outside, a front face winds clockwise in our left-handed world: the
      // right-hand cross product of its edges points out, along the vertex normals.
      int wrong = 0;
      for (size_t i = 0; i < m.indices.size(); i += 3) {
        const auto &a = m.vertices.at(m.indices[i]), &bb = m.vertices.at(m.indices[i + 1]),
                   &c = m.vertices.at(m.indices[i + 2]);
        const Vector3 face = glm::cross(bb.position - a.position, c.position - a.position);
        ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << i / 3;
        if (glm::dot(face, a.normal + bb.normal + c.normal) <= 0) ++wrong;
      }
      EXPECT_EQ(wrong, 0);
    }
}

TEST(PrimitiveMeshes, SolidsEncloseTheirVolumeAndRoundOnesAreSmooth) {
  struct Case {
    PrimitiveMesh kind;
    float volume;
  };
  const Case cases[] = {
      {PrimitiveMesh::Box, 1.0f},
      {PrimitiveMesh::Sphere, 4.0f / 3 * kPi * 0.125f},
      {PrimitiveMesh::Cylinder, kPi * 0.25f * 2},
      {PrimitiveMesh::Capsule, kPi * 0.25f * 1 + 4.0f / 3 * kPi * 0.125f},
  };
  for (auto detail : {engine::platform::MeshDetail::Full, engine::platform::MeshDetail::Coarse})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(Name(c.kind)) + (detail == engine::platform::MeshDetail::Full ? " full" : " coarse"));
      const MeshData m = BuildPrimitiveMesh(c.kind, detail);
      // Divergence theorem: outward-facing triangles sum to the enclosed volume; a hole or a
      // face turned inside out would show.
      float volume = 0;
      for (size_t i = 0; i < m.indices.size(); i += 3) {
        const Vector3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                      d = m.vertices[m.indices[i + 2]].position;
        volume += glm::dot(a, glm::cross(b, d)) / 6;
      }
      // The mesh is inscribed in the true solid: a little smaller, never larger.
      EXPECT_LE(volume, c.volume * 1.0001f);
      EXPECT_GE(volume, c.volume * (detail == engine::platform::MeshDetail::Full ? 0.93f : 0.8f));
    }
  for (const auto& v : BuildPrimitiveMesh(PrimitiveMesh::Sphere).vertices)
    EXPECT_NEAR(glm::dot(v.normal, glm::normalize(v.position)), 1.0f, 1e-4f);
  for (const auto& v : BuildPrimitiveMesh(PrimitiveMesh::Quad).vertices) EXPECT_EQ(v.normal, (Vector3{0, 0, -1}));
  for (const auto& v : BuildPrimitiveMesh(PrimitiveMesh::Plane).vertices) EXPECT_EQ(v.normal, (Vector3{0, 1, 0}));
  EXPECT_TRUE(BuildPrimitiveMesh(PrimitiveMesh::None).vertices.empty());
}

}  // namespace
