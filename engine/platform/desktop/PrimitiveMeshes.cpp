#include "engine/platform/desktop/PrimitiveMeshes.h"

#include <cmath>

namespace engine::platform {
namespace {

constexpr float kPi = 3.14159265358979f;

class Builder {
 public:
  Builder(MeshData& out, MeshDetail detail)
      : segments(detail == MeshDetail::Full ? 16 : 8), rings(detail == MeshDetail::Full ? 6 : 3), out_(out) {}

  const int segments;  // round the round meshes
  const int rings;     // per half sphere, pole to equator

  std::uint32_t Vertex(Vector3 p, Vector3 n) {
    out_.vertices.push_back(MeshVertex{p, glm::normalize(n)});
    return static_cast<std::uint32_t>(out_.vertices.size() - 1);
  }

  // Adds the triangle wound so that it faces along its vertices' normals; a triangle that
  // collapsed to a line (at a pole) is dropped.
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const MeshVertex &va = out_.vertices[a], &vb = out_.vertices[b], &vc = out_.vertices[c];
    const Vector3 face = glm::cross(vb.position - va.position, vc.position - va.position);
    if (glm::length(face) < 1e-9f) return;
    const Vector3 outward = va.normal + vb.normal + vc.normal;
    if (glm::dot(face, outward) < 0) std::swap(b, c);
    out_.indices.insert(out_.indices.end(), {a, b, c});
  }

  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {  // a b c d round the edge
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

 private:
  MeshData& out_;
};

// A flat rectangle centred at `centre`, spanning ±half along u and v, facing n.
void FlatFace(Builder& b, Vector3 centre, Vector3 u, Vector3 v, Vector3 n) {
  const std::uint32_t i0 = b.Vertex(centre - u - v, n), i1 = b.Vertex(centre - u + v, n),
                      i2 = b.Vertex(centre + u + v, n), i3 = b.Vertex(centre + u - v, n);
  b.Quad(i0, i1, i2, i3);
}

void BuildBox(Builder& b) {
  const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int a = 0; a < 3; ++a)
    for (float s : {-1.0f, 1.0f}) {
      const Vector3 n = axes[a] * s;
      FlatFace(b, n * 0.5f, axes[(a + 1) % 3] * 0.5f, axes[(a + 2) % 3] * 0.5f, n);
    }
}

Vector3 RingDirection(int segment, int segments) {
  const float a = 2 * kPi * static_cast<float>(segment) / static_cast<float>(segments);
  return {std::cos(a), 0, std::sin(a)};
}

// Rings of a round body from the bottom pole to the top pole: `latitudes` in radians from
// -pi/2 to pi/2 with a vertical offset each (the capsule's halves sit apart).
void BuildRoundBody(Builder& b, const std::vector<std::pair<float, float>>& rings, float radius) {
  std::vector<std::uint32_t> previous, current;
  for (const auto& [lat, offset] : rings) {
    current.clear();
    for (int s = 0; s <= b.segments; ++s) {
      const Vector3 dir = RingDirection(s, b.segments) * std::cos(lat) + Vector3{0, std::sin(lat), 0};
      current.push_back(b.Vertex(dir * radius + Vector3{0, offset, 0}, dir));
    }
    if (!previous.empty())
      for (int s = 0; s < b.segments; ++s) {
        const size_t i = static_cast<size_t>(s);
        b.Quad(previous[i], previous[i + 1], current[i + 1], current[i]);
      }
    std::swap(previous, current);
  }
}

void BuildSphere(Builder& b) {
  std::vector<std::pair<float, float>> rings;
  for (int r = -b.rings; r <= b.rings; ++r)
    rings.push_back({kPi * 0.5f * static_cast<float>(r) / static_cast<float>(b.rings), 0.0f});
  BuildRoundBody(b, rings, 0.5f);
}

void BuildCapsule(Builder& b) {
  // Two half spheres of radius 0.5 whose centres are 1 apart; the band between the two
  // equator rings is the straight part.
  std::vector<std::pair<float, float>> rings;
  for (int r = -b.rings; r <= 0; ++r)
    rings.push_back({kPi * 0.5f * static_cast<float>(r) / static_cast<float>(b.rings), -0.5f});
  for (int r = 0; r <= b.rings; ++r)
    rings.push_back({kPi * 0.5f * static_cast<float>(r) / static_cast<float>(b.rings), 0.5f});
  BuildRoundBody(b, rings, 0.5f);
}

void BuildCylinder(Builder& b) {
  constexpr float kRadius = 0.5f, kHalfHeight = 1.0f;
  for (int s = 0; s < b.segments; ++s) {
    const Vector3 d0 = RingDirection(s, b.segments), d1 = RingDirection(s + 1, b.segments);
    const std::uint32_t a = b.Vertex(d0 * kRadius + Vector3{0, -kHalfHeight, 0}, d0);
    const std::uint32_t c = b.Vertex(d0 * kRadius + Vector3{0, kHalfHeight, 0}, d0);
    const std::uint32_t e = b.Vertex(d1 * kRadius + Vector3{0, kHalfHeight, 0}, d1);
    const std::uint32_t f = b.Vertex(d1 * kRadius + Vector3{0, -kHalfHeight, 0}, d1);
    b.Quad(a, c, e, f);
  }
  for (float side : {-1.0f, 1.0f}) {
    const Vector3 n{0, side, 0};
    const std::uint32_t centre = b.Vertex(n * kHalfHeight, n);
    for (int s = 0; s < b.segments; ++s) {
      const std::uint32_t p = b.Vertex(RingDirection(s, b.segments) * kRadius + n * kHalfHeight, n);
      const std::uint32_t q = b.Vertex(RingDirection(s + 1, b.segments) * kRadius + n * kHalfHeight, n);
      b.Triangle(centre, p, q);
    }
  }
}

}  // namespace

MeshData BuildPrimitiveMesh(PrimitiveMesh mesh, MeshDetail detail) {
  MeshData data;
  Builder b(data, detail);
  switch (mesh) {
    case PrimitiveMesh::None:
      break;
    case PrimitiveMesh::Box:
      BuildBox(b);
      break;
    case PrimitiveMesh::Sphere:
      BuildSphere(b);
      break;
    case PrimitiveMesh::Capsule:
      BuildCapsule(b);
      break;
    case PrimitiveMesh::Cylinder:
      BuildCylinder(b);
      break;
    case PrimitiveMesh::Plane:
      FlatFace(b, {0, 0, 0}, {5, 0, 0}, {0, 0, 5}, {0, 1, 0});
      break;
    case PrimitiveMesh::Quad:
      FlatFace(b, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
      break;
  }
  return data;
}

}  // namespace engine::platform
