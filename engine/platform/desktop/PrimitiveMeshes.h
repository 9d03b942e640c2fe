#pragma once
// The geometry of the primitive meshes our models are built from, with one normal per
// vertex (hard edges where the surface folds, smooth round the round ones). Sizes match
// PrimitiveBounds: a unit box and sphere, a 1 x 2 x 1 cylinder and capsule, a 10 x 10 plane
// facing +y, a unit quad facing -z (towards a camera looking along +z).
//
// Triangles wind clockwise when seen from outside, the front-face rule of our left-handed
// world (+x right, +y up, +z forward): for a triangle a, b, c, cross(b - a, c - a) points
// out of the surface.

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Renderer.h"

namespace engine::platform {

struct MeshVertex {
  Vector3 position;
  Vector3 normal;           // unit length
  Color color{1, 1, 1, 1};  // modelled meshes' vertex colour; alpha: how much the material tints
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
};

// Full for what the camera sees; Coarse (half the segments and rings) for what only casts
// shadows, where the outline of a round thing blurs anyway and a software renderer saves
// half its vertex work.
enum class MeshDetail { Full, Coarse };

// Empty for PrimitiveMesh::None.
MeshData BuildPrimitiveMesh(PrimitiveMesh mesh, MeshDetail detail = MeshDetail::Full);

inline constexpr PrimitiveMesh kAllPrimitiveMeshes[] = {PrimitiveMesh::Box,    PrimitiveMesh::Cylinder,
                                                        PrimitiveMesh::Sphere, PrimitiveMesh::Capsule,
                                                        PrimitiveMesh::Plane,  PrimitiveMesh::Quad};

}  // namespace engine::platform
