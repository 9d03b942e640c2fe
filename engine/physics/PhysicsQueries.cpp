// Ray casts: Bullet's broadphase finds the candidates in its traversal order, and each
// candidate's boxes and spheres are tested exactly here (cheaper and more precise than
// Bullet's general convex casts, and the same order its all-hits callback would report).

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsImpl.h"

namespace engine {

GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

namespace {

// Ray (unit direction) against an oriented box; misses when the ray starts inside.
bool IntersectBox(const ShapePose& box, const Vector3& origin, const Vector3& dir, float maxDistance, float& t,
                  Vector3& normal) {
  // Slab test: in the box's own axes the ray is inside the box where its three per-axis intervals
  // overlap, so the latest entry and the earliest exit decide. With half extents of 1, a ray from
  // x = -3 along +x gets t1 = 2 and t2 = 4, so it hits at 2 with normal -x.
  const glm::mat3& a = box.axes;
  const Vector3 rel = origin - box.center;
  float tEnter = -std::numeric_limits<float>::infinity();
  float tExit = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  float enterSign = 0;
  for (int i = 0; i < 3; ++i) {
    const float o = glm::dot(a[i], rel);
    const float d = glm::dot(a[i], dir);
    const float h = box.halfExtents[i];
    // A ray parallel to this pair of faces would divide by almost zero. It either misses outright
    // or stays between them for its whole length, so the axis sets no limit.
    if (std::abs(d) < 1e-12f) {
      if (std::abs(o) > h) return false;
      continue;
    }
    float t1 = (-h - o) / d;
    float t2 = (h - o) / d;
    float sign = -1;  // entering through the face on the negative side
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1;
    }
    if (t1 > tEnter) {
      tEnter = t1;
      enterAxis = i;
      enterSign = sign;
    }
    tExit = std::min(tExit, t2);
    if (tEnter > tExit) return false;
  }
  // A negative entry means the ray starts inside the box or the box lies behind it. An origin
  // exactly on a face still hits, at 0.
  if (enterAxis < 0 || tEnter < 0 || tEnter > maxDistance) return false;
  t = tEnter;
  normal = a[enterAxis] * enterSign;
  return true;
}

// Ray (unit direction) against a sphere; misses when the ray starts inside.
bool IntersectSphere(const ShapePose& sphere, const Vector3& origin, const Vector3& dir, float maxDistance, float& t,
                     Vector3& normal) {
  const Vector3 oc = origin - sphere.center;
  const float r2 = sphere.radius * sphere.radius;
  const float c = glm::dot(oc, oc) - r2;
  // c is the squared distance to the centre less the squared radius, so it is negative only
  // inside.
  if (c < 0) return false;
  const float b = glm::dot(oc, dir);
  if (b > 0) return false;  // pointing away
  const float disc = b * b - c;
  if (disc < 0) return false;
  // The smaller root is the near side. From 5 units away, aimed at the centre of a sphere of
  // radius 1: b = -5, c = 24, disc = 1, t = 4.
  t = -b - std::sqrt(disc);
  if (t > maxDistance) return false;
  t = std::max(t, 0.0f);
  // A sphere of zero radius has no surface direction to divide out, so the normal faces back along
  // the ray.
  normal = sphere.radius > 0 ? (origin + dir * t - sphere.center) / sphere.radius : -dir;
  return true;
}

// Runs in one of two modes: with nearest set it keeps the closest hit and count ends as 0 or 1,
// otherwise it fills all and counts the entries.
struct RayQuery : btBroadphaseRayCallback {
  Physics::Impl* impl;
  Vector3 origin, dir;
  float maxDistance;
  int mask;
  RaycastHit* nearest;
  std::span<RaycastHit> all;
  int count = 0;

  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const int index = object->getUserIndex();
    if (object->getUserIndex2() == static_cast<int>(ProxyKind::Collider)) {
      Test(index);
    } else {
      // The user index of a body names a body slot, so its parts are tested one by one and the hit
      // carries the part's own collider.
      for (int s : impl->bodies[index].children) Test(s);
    }
    return true;
  }

  void Test(int s) {
    const ColliderSlot& slot = impl->colliders[s];
    if (!slot.collider || slot.limbo) return;
    if (!LayerMask::Contains(mask, slot.collider->gameObject().layer())) return;
    float t = 0;
    Vector3 normal;
    // slot.shape holds the true size from SyncCollider, not the kMinExtent minimum given to the
    // Bullet shape.
    const bool hit = slot.collider->shape() == ColliderShape::Box
                         ? IntersectBox(slot.shape, origin, dir, maxDistance, t, normal)
                         : IntersectSphere(slot.shape, origin, dir, maxDistance, t, normal);
    if (!hit) return;
    if (nearest) {
      // The strict comparison keeps the first candidate found when two are equally far.
      if (count == 0 || t < nearest->distance) *nearest = RaycastHit{origin + dir * t, normal, t, slot.collider};
      count = 1;
    } else if (count < static_cast<int>(all.size())) {
      // Hits stay in traversal order, not sorted by distance, and those beyond the span's size are
      // dropped.
      all[count++] = RaycastHit{origin + dir * t, normal, t, slot.collider};
    }
  }
};

}  // namespace

int Physics::Impl::Cast(const Vector3& origin, const Vector3& direction, float maxDistance, int mask,
                        RaycastHit* nearest, std::span<RaycastHit> all) {
  const float len = glm::length(direction);
  // The comparisons are negated so that NaN fails them too. An infinite maxDistance passes and is
  // cut to kMaxRayLength below.
  if (!(len > 1e-12f) || !(maxDistance > 0) || !std::isfinite(len)) return 0;
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return 0;
  maxDistance = std::min(maxDistance, kMaxRayLength);
  SyncHot(mask);

  RayQuery q;
  q.impl = this;
  q.origin = origin;
  // Unit length makes t a world distance, which both intersection tests and maxDistance rely on.
  q.dir = direction / len;
  q.maxDistance = maxDistance;
  q.mask = mask;
  q.nearest = nearest;
  q.all = all;
  for (int i = 0; i < 3; ++i) {
    // Bullet's tree walk multiplies by these inverses, so a zero component gets a huge finite
    // value instead of a division by zero.
    q.m_rayDirectionInverse[i] = q.dir[i] == 0 ? BT_LARGE_FLOAT : btScalar(1) / q.dir[i];
    q.m_signs[i] = q.m_rayDirectionInverse[i] < 0 ? 1u : 0u;
  }
  q.m_lambda_max = maxDistance;
  broadphase.rayTest(ToBt(origin), ToBt(origin + q.dir * maxDistance), q);
  return q.count;
}

}  // namespace engine
