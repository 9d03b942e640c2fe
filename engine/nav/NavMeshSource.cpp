/*
 * Turns boxes into world-space navigation geometry. Both Box forms end in the matrix one, which
 * records the solid box as centre, axes and half extents and also lists its surface as twelve
 * outward-facing triangles. A NavMeshSource component picks its box from a collider or its own
 * fields and passes it through the object's matrix.
 */
#include "engine/nav/NavMeshSource.h"

#include <cmath>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {

NavSource NavSource::Box(const Vector3& center, const Quaternion& rotation, const Vector3& size, Area area) {
  const Matrix4 m = glm::translate(Matrix4(1.0f), center) * glm::mat4_cast(glm::normalize(rotation));
  return Box(m, Vector3(0), size, area);
}

NavSource NavSource::Box(const Matrix4& localToWorld, const Vector3& localCenter, const Vector3& localSize, Area area) {
  NavSource s;
  s.area = area;
  // abs keeps the half extents from going negative when a size is.
  const Vector3 h = 0.5f * glm::abs(localSize);
  s.isBox = true;
  s.boxCenter = Vector3(localToWorld * glm::vec4(localCenter, 1.0f));
  for (int i = 0; i < 3; ++i) {
    const Vector3 axis(localToWorld[i]);
    const float len = glm::length(axis);
    // An axis scaled to zero has no direction; a unit axis avoids dividing by zero, and the half
    // extent becomes 0.
    s.boxAxes[i] = len > 0 ? axis / len : Vector3(i == 0, i == 1, i == 2);
    // The matrix column's length is the scale on that axis: local size 2 with scale 3 gives a half
    // extent of 3.
    s.boxHalfExtents[i] = h[i] * len;
  }
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i choose the sign of x, y and z, so corner 5 is (+x, -y, +z). kFaces
    // relies on this numbering.
    const Vector3 corner(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    s.vertices.push_back(Vector3(localToWorld * glm::vec4(localCenter + corner, 1.0f)));
  }
  // Two triangles per face; each is wound so its normal points away from the centre, which
  // also holds for mirrored (negatively scaled) transforms.
  static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                       {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  Vector3 middle(0);
  for (const Vector3& v : s.vertices) middle += v / 8.0f;
  auto add = [&](int a, int b, int c) {
    const Vector3 n = glm::cross(s.vertices[b] - s.vertices[a], s.vertices[c] - s.vertices[a]);
    const Vector3 faceMid = (s.vertices[a] + s.vertices[b] + s.vertices[c]) / 3.0f;
    // On an unrotated box, triangle 2, 3, 7 of the top face has a normal pointing down, so it is
    // stored as 2, 7, 3.
    if (glm::dot(n, faceMid - middle) < 0) std::swap(b, c);
    s.triangles.insert(s.triangles.end(), {a, b, c});
  };
  for (const auto& f : kFaces) {
    add(f[0], f[1], f[2]);
    add(f[0], f[2], f[3]);
  }
  return s;
}

NavSource NavMeshSource::Source() const {
  Vector3 c = center_, size = size_;
  if (fromCollider_)
    if (const auto* box = gameObject().GetComponent<BoxCollider>()) {
      c = box->center();
      size = box->size();
    }
  return NavSource::Box(transform().localToWorldMatrix(), c, size,
                        obstacle_ ? NavSource::Area::Obstacle : NavSource::Area::Walkable);
}

}  // namespace engine
