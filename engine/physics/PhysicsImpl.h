#pragma once
// Internal to engine/physics: the Bullet objects behind the Physics service and the records
// it keeps per collider and per body. Not for use outside this folder.
//
// Sections: poses · records · the service state

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// ---------------------------------------------------------------- poses

// World position, rotation and lossy scale of a transform, composed along the parent chain
// (much cheaper than a chain of 4x4 matrices, and what colliders scale by).
struct WorldPose {
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  Vector3 scale{1, 1, 1};
  bool operator==(const WorldPose&) const = default;
};
WorldPose ComputeWorldPose(const Transform& t);

// The exact world-space shape of a collider, what ray casts test against.
struct ShapePose {
  Vector3 center{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  glm::mat3 axes{1.0f};          // the same rotation as orthonormal world axes (columns)
  Vector3 halfExtents{0, 0, 0};  // box
  float radius = 0;              // sphere
};

// What a sync changed.
inline constexpr int kMoved = 1;
inline constexpr int kReshaped = 2;

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) {
  return Vector3(static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z()));
}
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) {
  return Quaternion(static_cast<float>(q.w()), static_cast<float>(q.x()), static_cast<float>(q.y()),
                    static_cast<float>(q.z()));
}

// ---------------------------------------------------------------- records

// What the user index of a Bullet collision object refers to.
enum class ProxyKind : int { Collider = 1, Body = 2 };

struct ColliderSlot {
  Collider* collider = nullptr;  // null: a free slot
  std::uint32_t serial = 0;      // never reused; names the collider in trigger pairs
  int body = -1;                 // slot of the attached body (triggers too), -1 for none
  int childIndex = -1;           // index in the body's compound, -1 when standalone
  bool hot = false;              // re-synced before every query (see Physics.h)
  int stillSteps = 0;            // physics steps since it last moved
  bool limbo = false;            // its body left and it is about to leave too: in no world
  bool shapeDirty = true;        // size, radius or centre changed since the last sync
  bool hasPose = false;
  std::uint64_t stamp = 0;  // transform change stamp the pose was read at
  WorldPose pose;           // transform pose at the last sync
  ShapePose shape;          // derived world shape
  std::unique_ptr<btConvexInternalShape> btShape;
  std::unique_ptr<btCollisionObject> object;  // own collision object when standalone
};

struct BodySlot {
  Rigidbody* body = nullptr;  // null: a free slot
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rb;
  std::vector<int> children;  // collider slots, in compound order
  bool compoundDirty = true;  // children added, removed, resized or moved relative to the body
  bool kinematicInWorld = false;
  bool wasActive = false;  // awake after the previous step (its last move is still to write)
  // A kinematic body's velocity save is skipped while it would give what the body holds
  // (see PhysicsWorld).
  bool stillSaved = false;      // its last save saw it unmoved, at stillDt, and nothing set a velocity since
  bool movedSinceSave = false;  // its pose was written since its last save
  float stillDt = 0;
  bool hot = false;    // re-synced before every query
  int stillSteps = 0;  // physics steps since it last moved
  bool hasPose = false;
  std::uint64_t stamp = 0;  // transform change stamp the pose was read at
  WorldPose pose;           // object pose at the last sync or write-back
  Vector3 com{0, 0, 0};     // centre of mass in the object's (unscaled) frame
};

// ---------------------------------------------------------------- the service state

// Bullet's world, with one step cheaper: at the start of each step Bullet works out every
// kinematic body's velocity from its last two poses, and scenery pieces and idle enemies
// stand still for most of a level. A body unmoved since a save that already saw it unmoved
// (at the same step length, with no velocity set by hand since) would get the very numbers
// it holds, so its save is skipped. Nothing else changes: the bodies stay awake and are
// re-bounded by Bullet as before.
class PhysicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  std::vector<BodySlot>* bodies = nullptr;

 protected:
  void saveKinematicState(btScalar timeStep) override;
};

struct Physics::Impl {
  Impl();
  ~Impl();

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  PhysicsWorld world{&dispatcher, &broadphase, &solver, &config};

  std::vector<ColliderSlot> colliders;
  std::vector<int> freeColliders;
  std::vector<BodySlot> bodies;
  std::vector<int> freeBodies;
  // Standalone colliders and bodies that moved within the last kCoolSteps physics steps (or
  // were just enabled): these are re-synced before every query, the rest once per step.
  static constexpr int kCoolSteps = 50;
  std::vector<int> hotColliders;
  std::vector<int> hotBodies;
  // The transform stamp clock when the hot ones were last synced: while no transform anywhere
  // has changed since (and nothing was registered or reshaped), the next query need not look.
  static constexpr std::uint64_t kNever = ~std::uint64_t{0};
  std::uint64_t hotSyncedAt = kNever;
  std::uint32_t nextSerial = 1;
  // Objects put into the broadphase since its tree was last rebuilt; a burst of them (a level
  // being built) gets the tree rebuilt before the next query or step.
  static constexpr int kSettleBurst = 64;
  int insertsSinceSettle = 0;
  int liveColliders = 0;
  int liveBodies = 0;

  // Trigger pairs touching after the last step, sorted by key.
  struct Pair {
    std::uint64_t key;  // lower serial in the high half
    int a, b;           // collider slots
    bool operator<(const Pair& o) const { return key < o.key; }
  };
  std::vector<Pair> touching;
  std::vector<Pair> scratchPairs;
  std::vector<Pair> entered;

  // Body poses to write back after a step, parents before children.
  struct Write {
    int depth;
    int body;
    Vector3 position;
    Quaternion rotation;
  };
  std::vector<Write> writes;

  // --- registration (Physics.cpp) ---
  int NewColliderSlot();
  int NewBodySlot();
  int FindBodyFor(const Collider& c, int excludeBody) const;
  void Attach(int slot, int body);  // puts a registered collider into a body or the world
  void Detach(int slot);            // takes it out of wherever it is
  void RebuildBody(int body);
  void AddBodyToWorld(int body);
  void RemoveBodyFromWorld(int body);

  // --- sync (PhysicsSync.cpp) ---
  int SyncCollider(int slot, bool force);  // kMoved | kReshaped, or 0 when nothing changed
  bool SyncBody(int body);                 // true when the body or one of its parts moved
  bool ChildrenMovedOnBody(int body, const WorldPose& bodyPose) const;
  void SyncAll(bool step);  // step: also cools down what has stood still long enough
  // Brings the recently moved colliders up to date before a query; nothing to do when no
  // transform has changed since the last sync.
  void SyncHot();
  void HeatCollider(int slot);
  void ApplyMoves();
  void WriteBack();

  // Rebuilds the broadphase tree after a burst of insertions: the freshly inserted leave the
  // staging set for the fixed one and both trees are rebuilt top-down. Cheaper rays at once,
  // instead of after the many steps Bullet's incremental clean-up would take.
  void SettleBroadphase();
  void SettleIfBuilt() {
    if (insertsSinceSettle >= kSettleBurst && insertsSinceSettle * 4 >= liveColliders) SettleBroadphase();
  }

  // --- queries and triggers (PhysicsQueries.cpp, PhysicsTriggers.cpp) ---
  int Cast(const Vector3& origin, const Vector3& direction, float maxDistance, int mask, RaycastHit* nearest,
           std::span<RaycastHit> all);
  void CollectTouching();
  void DeliverEntered();
};

}  // namespace engine
