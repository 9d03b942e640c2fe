#pragma once
// Level geometry for the navigation mesh. A NavSource is one piece in world space: its
// upward-facing surfaces are walkable, or the whole piece blocks (an obstacle). The
// NavMeshSource component marks an object's box as such a piece, so a level segment can say
// in its template which boxes are ground and which are in the way.

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

struct NavSource {
  enum class Area { Walkable, Obstacle };

  Area area = Area::Walkable;
  // Triangles in world space, 3 indices each, wound so that cross(b - a, c - a) points out
  // of the surface (upwards on a floor).
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  // Set for boxes: the inside is solid too, so nothing is walkable inside or under it.
  bool isBox = false;
  Vector3 boxCenter{0, 0, 0};
  glm::mat3 boxAxes{1.0f};  // orthonormal world axes (columns)
  Vector3 boxHalfExtents{0, 0, 0};

  // A box of `size` centred on `center`, turned by `rotation`.
  static NavSource Box(const Vector3& center, const Quaternion& rotation, const Vector3& size,
                       Area area = Area::Walkable);
  // A box given in the local space of a transform matrix (scale included).
  static NavSource Box(const Matrix4& localToWorld, const Vector3& localCenter, const Vector3& localSize,
                       Area area = Area::Walkable);
};

class NavMeshSource : public Component {
 public:
  const char* TypeName() const override { return "NavMeshSource"; }

  // Blocks agents instead of carrying them.
  bool obstacle() const { return obstacle_; }
  void SetObstacle(bool obstacle) { obstacle_ = obstacle; }
  // With fromCollider (the default), a BoxCollider on the same object gives the box;
  // otherwise, or without one, center and size do (in the object's local space).
  bool fromCollider() const { return fromCollider_; }
  void SetFromCollider(bool use) { fromCollider_ = use; }
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& c) { center_ = c; }
  const Vector3& size() const { return size_; }
  void SetSize(const Vector3& s) { size_ = s; }

  // This object's piece in world space, as it stands now.
  NavSource Source() const;

 private:
  bool obstacle_ = false;
  bool fromCollider_ = true;
  Vector3 center_{0, 0, 0};
  Vector3 size_{1, 1, 1};
};

}  // namespace engine
