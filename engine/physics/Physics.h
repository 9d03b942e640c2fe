#pragma once
// The world's physics: colliders, rigid bodies, ray casts and trigger events, over a Bullet
// dynamics world (Bullet does the broadphase, contacts and integration; ray casts test the
// broadphase candidates against the exact boxes and spheres).
//
// Each physics step (the world's fixed step, after every FixedUpdate):
//   1. transforms are synced into the physics world (colliders, kinematic bodies, and
//      dynamic bodies whose transform was moved by hand), pending MovePosition applied
//   2. Bullet steps by the fixed delta time
//   3. dynamic bodies write their poses back to their transforms
//   4. trigger pairs that started touching in this step get OnTriggerEnter, once per pair
//
// Ray casts see the transforms as they are at the call for everything that was enabled or
// has moved within the last second of physics steps (50 steps), and for every awake body:
// those are re-synced before each query. What has stood still longer (level scenery, covers)
// is checked once per physics step, so moving it by hand shows in queries from the next step
// on; SyncTransforms() forces a full sync at once.
//
// Trigger events: a pair fires when at least one side is a trigger, both are enabled on
// active objects, and they are not parts of one model (same object, one object an ancestor
// of the other, or both on the same Rigidbody). No Rigidbody is needed on either side.
// OnTriggerEnter(other) is called on every component of each side's object (disabled ones
// too), and also on the attached Rigidbody's object when that is a different object.

#include <limits>
#include <memory>
#include <span>

#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

struct RaycastHit {
  Vector3 point{0, 0, 0};   // where the ray meets the collider's surface
  Vector3 normal{0, 0, 0};  // surface normal there, pointing out of the collider
  float distance = 0;       // from the ray origin to point
  Collider* collider = nullptr;

  // The hit collider's own object and transform (not its rigidbody's).
  GameObject* gameObject() const;
  Transform* transform() const;
  Rigidbody* rigidbody() const;
};

class Physics : public WorldService {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr float kMaxRayLength = 100000.0f;  // longer (or infinite) rays are cut to this

  Physics();
  ~Physics() override;

  // The Physics service of the current world (added on first use).
  static Physics& Current();

  // --- static spellings on the current world ---
  // The nearest hit along the ray within maxDistance on the masked layers. Triggers are hit
  // like any collider; a ray that starts inside a collider does not hit that collider.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = LayerMask::kDefaultRaycastLayers);
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                      int layerMask = LayerMask::kDefaultRaycastLayers);
  // Every hit along the ray, at most hits.size() of them, in the order the broadphase meets
  // them (not sorted by distance); further hits are lost. Returns the number written.
  static int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> hits,
                             float maxDistance = kInfinity, int layerMask = LayerMask::kDefaultRaycastLayers);

  // --- the same on this world ---
  bool CastRay(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance = kInfinity,
               int layerMask = LayerMask::kDefaultRaycastLayers);
  int CastRayAll(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> hits,
                 float maxDistance = kInfinity, int layerMask = LayerMask::kDefaultRaycastLayers);

  // Standard gravity (0, -9.81, 0) unless changed.
  Vector3 gravity() const { return gravity_; }
  void SetGravity(const Vector3& g);

  // Brings every collider and body up to date with its transform now.
  void SyncTransforms();
  // After a level is built: brings the colliders up to date and, if a burst of them came in,
  // rebuilds the broadphase tree now, so that the first step of play does not.
  void SettleAfterBuild();
  // Runs one physics step of `dt` seconds (the world calls this from its fixed step; tests
  // and tools may call it directly).
  void Simulate(float dt);

  // Counters for tests and benchmarks.
  int colliderCount() const;
  int bodyCount() const;

  void FixedStep() override;

  struct Impl;  // the Bullet side; opaque outside engine/physics

 private:
  friend class Collider;
  friend class Rigidbody;

  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void ColliderChanged(Collider& c);
  void AddBody(Rigidbody& b);
  void RemoveBody(Rigidbody& b);
  void BodyChanged(Rigidbody& b);  // mass, kinematic, gravity or damping changed
  Rigidbody* AttachedBody(const Collider& c) const;
  // Live Bullet state of a body; false when it has none.
  bool BodyVelocity(const Rigidbody& b, Vector3& linear, Vector3& angular) const;
  void SetBodyVelocity(Rigidbody& b, const Vector3* linear, const Vector3* angular);
  void ApplyForce(Rigidbody& b, const Vector3& force, ForceMode mode);
  void ApplyExplosion(Rigidbody& b, float force, const Vector3& position, float radius, float upwardsModifier,
                      ForceMode mode);
  bool BodySleeping(const Rigidbody& b) const;
  void WakeBody(Rigidbody& b);

  Vector3 gravity_{0, -9.81f, 0};
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
