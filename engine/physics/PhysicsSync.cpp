// Keeping the Bullet world in step with the transforms: colliders and kinematic bodies are
// placed from their transforms, dynamic bodies write theirs back after the step.
//
// Sections: poses · colliders · bodies · the step around Bullet

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsImpl.h"

namespace engine {
namespace {

constexpr float kMinExtent = 1e-4f;      // Bullet shapes must not collapse to nothing
constexpr float kRelativeSlack = 1e-4f;  // parts closer than this to their place on the body have not moved

float Volume(const ColliderSlot& c) {
  const Vector3& h = c.shape.halfExtents;
  return c.collider->shape() == ColliderShape::Box ? 8 * h.x * h.y * h.z
                                                   : 4.18879f * c.shape.radius * c.shape.radius * c.shape.radius;
}

// The pose of a collider's shape in the frame of its body's object (unscaled).
void RelativeToBody(const WorldPose& body, const ShapePose& shape, Vector3& origin, Quaternion& rotation) {
  const Quaternion inv = glm::conjugate(glm::normalize(body.rotation));
  origin = inv * (shape.center - body.position);
  rotation = inv * shape.rotation;
}

btTransform BodyTransform(const WorldPose& pose, const Vector3& com) {
  const Quaternion q = glm::normalize(pose.rotation);
  return btTransform(ToBt(q), ToBt(pose.position + q * com));
}

}  // namespace

// ---------------------------------------------------------------- poses

WorldPose ComputeWorldPose(const Transform& t) {
  WorldPose p{t.localPosition(), t.localRotation(), t.localScale()};
  for (const Transform* parent = t.parent(); parent; parent = parent->parent()) {
    p.position = parent->localPosition() + parent->localRotation() * (parent->localScale() * p.position);
    p.rotation = parent->localRotation() * p.rotation;
    p.scale = parent->localScale() * p.scale;
  }
  return p;
}

// ---------------------------------------------------------------- colliders

int Physics::Impl::SyncCollider(int s, bool force) {
  ColliderSlot& slot = colliders[s];
  if (!slot.collider || slot.limbo) return 0;
  const Collider& c = *slot.collider;
  // The change stamps rule out most colliders without composing a pose.
  const bool settled = !force && slot.hasPose && !slot.shapeDirty;
  if (settled && !c.transform().ChangedSince(slot.stamp)) return 0;
  slot.stamp = Transform::CurrentStamp();
  const WorldPose wp = ComputeWorldPose(c.transform());
  if (settled && wp == slot.pose) return 0;
  int changed = kMoved;
  slot.pose = wp;
  slot.hasPose = true;
  ShapePose& sp = slot.shape;
  sp.rotation = glm::normalize(wp.rotation);
  sp.axes = glm::mat3_cast(sp.rotation);
  sp.center = wp.position + sp.rotation * (wp.scale * c.center());
  const Vector3 scale = glm::abs(wp.scale);
  if (c.shape() == ColliderShape::Box) {
    const Vector3 half = 0.5f * glm::abs(static_cast<const BoxCollider&>(c).size()) * scale;
    if (half != sp.halfExtents || slot.shapeDirty) {
      sp.halfExtents = half;
      slot.btShape->setImplicitShapeDimensions(ToBt(glm::max(half, Vector3(kMinExtent))));
      changed |= kReshaped;
    }
  } else {
    const float r = std::abs(static_cast<const SphereCollider&>(c).radius()) * std::max({scale.x, scale.y, scale.z});
    if (r != sp.radius || slot.shapeDirty) {
      sp.radius = r;
      static_cast<btSphereShape&>(*slot.btShape).setUnscaledRadius(std::max(r, kMinExtent));
      changed |= kReshaped;
    }
  }
  slot.shapeDirty = false;
  if (slot.object) {
    slot.object->setWorldTransform(btTransform(ToBt(sp.rotation), ToBt(sp.center)));
    world.updateSingleAabb(slot.object.get());
  }
  return changed;
}

// ---------------------------------------------------------------- bodies

// True when a part has moved on its body (not merely with it), so the compound is stale.
bool Physics::Impl::ChildrenMovedOnBody(int b, const WorldPose& bodyPose) const {
  const BodySlot& bs = bodies[b];
  for (size_t i = 0; i < bs.children.size(); ++i) {
    if (static_cast<int>(i) >= bs.compound->getNumChildShapes()) return true;
    Vector3 origin;
    Quaternion rotation;
    RelativeToBody(bodyPose, colliders[bs.children[i]].shape, origin, rotation);
    const btTransform& have = bs.compound->getChildTransform(static_cast<int>(i));
    if (glm::length(origin - bs.com - FromBt(have.getOrigin())) > kRelativeSlack) return true;
    if (std::abs(glm::dot(rotation, FromBt(have.getRotation()))) < 1 - kRelativeSlack) return true;
  }
  return false;
}

bool Physics::Impl::SyncBody(int b) {
  BodySlot& bs = bodies[b];
  if (!bs.body || !bs.rb) return false;
  int childChange = 0;
  for (int s : bs.children) childChange |= SyncCollider(s, false);
  const Transform& t = bs.body->transform();
  if (!bs.compoundDirty && !childChange && bs.hasPose && !t.ChangedSince(bs.stamp)) return false;
  bs.stamp = Transform::CurrentStamp();
  const WorldPose wp = ComputeWorldPose(t);
  if (bs.compoundDirty || (childChange & kReshaped) || ((childChange & kMoved) && ChildrenMovedOnBody(b, wp))) {
    RebuildBody(b);
    return true;
  }
  if (bs.hasPose && wp == bs.pose) return childChange != 0;
  bs.pose = wp;
  bs.hasPose = true;
  const btTransform bt = BodyTransform(wp, bs.com);
  btRigidBody& rb = *bs.rb;
  rb.setWorldTransform(bt);
  bs.movedSinceSave = true;
  if (!bs.kinematicInWorld) {
    // Moved by hand: a teleport; the velocity is kept.
    rb.setInterpolationWorldTransform(bt);
    rb.activate(true);
  }
  if (rb.isInWorld()) world.updateSingleAabb(&rb);
  return true;
}

// Lays the body's parts out again (centre of mass, inertia) and puts it back into the world
// with its current settings. Parts are rare to change, so everything is redone.
void Physics::Impl::RebuildBody(int b) {
  BodySlot& bs = bodies[b];
  if (!bs.body || !bs.rb || !bs.compound) return;
  RemoveBodyFromWorld(b);
  const Rigidbody& body = *bs.body;
  bs.stamp = Transform::CurrentStamp();
  const WorldPose wp = ComputeWorldPose(body.transform());
  btCompoundShape& compound = *bs.compound;
  while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);

  Vector3 com(0);
  float volume = 0;
  for (int s : bs.children) {
    SyncCollider(s, false);
    Vector3 origin;
    Quaternion rotation;
    RelativeToBody(wp, colliders[s].shape, origin, rotation);
    const float v = Volume(colliders[s]);
    com += origin * v;
    volume += v;
  }
  com = volume > 0 ? com / volume : Vector3(0);
  for (size_t i = 0; i < bs.children.size(); ++i) {
    ColliderSlot& c = colliders[bs.children[i]];
    Vector3 origin;
    Quaternion rotation;
    RelativeToBody(wp, c.shape, origin, rotation);
    compound.addChildShape(btTransform(ToBt(rotation), ToBt(origin - com)), c.btShape.get());
    c.childIndex = static_cast<int>(i);
  }
  bs.com = com;

  btRigidBody& rb = *bs.rb;
  if (body.isKinematic_) {
    rb.setMassProps(0, btVector3(0, 0, 0));
  } else {
    const btScalar m = std::max(body.mass_, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (bs.children.empty())
      inertia.setValue(m * 0.1, m * 0.1, m * 0.1);  // a half-metre ball
    else
      compound.calculateLocalInertia(m, inertia);
    rb.setMassProps(m, inertia);
  }
  rb.updateInertiaTensor();
  const btTransform t = BodyTransform(wp, com);
  rb.setWorldTransform(t);
  rb.setInterpolationWorldTransform(t);
  bs.pose = wp;
  bs.hasPose = true;
  bs.compoundDirty = false;
  AddBodyToWorld(b);
}

// ---------------------------------------------------------------- the step around Bullet

// As Bullet's own save, which walks the objects in this order too, less the saves that
// would change nothing. Only a sync moves a kinematic body, and only a save (or a rebuild,
// which puts the body back in afresh) sets its interpolation pose.
void PhysicsWorld::saveKinematicState(btScalar timeStep) {
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
    if (!body || body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject()) continue;
    const int s = body->getUserIndex();
    if (bodies && body->getUserIndex2() == static_cast<int>(ProxyKind::Body) && s >= 0 &&
        s < static_cast<int>(bodies->size())) {
      BodySlot& bs = (*bodies)[static_cast<size_t>(s)];
      const bool unmoved = !bs.movedSinceSave;
      if (unmoved && bs.stillSaved && timeStep == bs.stillDt) continue;
      bs.movedSinceSave = false;
      bs.stillSaved = unmoved;
      bs.stillDt = timeStep;
    }
    body->saveKinematicState(timeStep);
  }
}

void Physics::Impl::SyncAll(bool step) {
  // Standing still for kCoolSteps steps takes a collider or body off the per-query list;
  // moving puts it back on.
  const auto cool = [step](bool changed, bool& hot, int& still) {
    if (changed) {
      hot = true;
      still = 0;
    } else if (step && hot && ++still >= kCoolSteps) {
      hot = false;
    }
  };
  hotColliders.clear();
  for (int s = 0; s < static_cast<int>(colliders.size()); ++s) {
    ColliderSlot& slot = colliders[s];
    if (!slot.collider || slot.limbo || !slot.object) continue;  // body parts go with their body
    cool(SyncCollider(s, false) != 0, slot.hot, slot.stillSteps);
    if (slot.hot) hotColliders.push_back(s);
  }
  hotBodies.clear();
  for (int b = 0; b < static_cast<int>(bodies.size()); ++b) {
    BodySlot& bs = bodies[b];
    if (!bs.body) continue;
    const bool awake = !bs.kinematicInWorld && bs.rb->isActive();
    cool(SyncBody(b) || awake, bs.hot, bs.stillSteps);
    if (bs.hot) hotBodies.push_back(b);
  }
  hotSyncedAt = Transform::CurrentStamp();
}

void Physics::Impl::SyncHot() {
  const std::uint64_t now = Transform::CurrentStamp();
  if (now == hotSyncedAt) return;
  hotSyncedAt = now;
  for (int s : hotColliders)
    if (colliders[s].object) SyncCollider(s, false);
  for (int b : hotBodies) SyncBody(b);
}

void Physics::Impl::ApplyMoves() {
  for (BodySlot& bs : bodies) {
    if (!bs.body) continue;
    Rigidbody& body = *bs.body;
    if (body.hasMovePosition_) body.transform().SetPosition(body.movePosition_);
    if (body.hasMoveRotation_) body.transform().SetRotation(body.moveRotation_);
    body.hasMovePosition_ = body.hasMoveRotation_ = false;
  }
}

// Parents are written before their children: a body on a moved parent would otherwise be
// carried along after its own pose was written (bones of a ragdoll each have a body).
void Physics::Impl::WriteBack() {
  writes.clear();
  for (int b = 0; b < static_cast<int>(bodies.size()); ++b) {
    BodySlot& bs = bodies[b];
    if (!bs.body || bs.kinematicInWorld) continue;
    const bool active = bs.rb->isActive();
    if (!active && !bs.wasActive) continue;
    bs.wasActive = active;
    int depth = 0;
    for (const Transform* t = bs.body->transform().parent(); t; t = t->parent()) ++depth;
    const btTransform& t = bs.rb->getWorldTransform();
    const Quaternion q = glm::normalize(FromBt(t.getRotation()));
    writes.push_back(Write{depth, b, FromBt(t.getOrigin()) - q * bs.com, q});
  }
  // A stable insertion sort: the list is short and nearly in order, and std::stable_sort
  // takes a buffer from the heap on every call.
  for (size_t i = 1; i < writes.size(); ++i)
    for (size_t j = i; j > 0 && writes[j].depth < writes[j - 1].depth; --j) std::swap(writes[j], writes[j - 1]);
  for (const Write& w : writes) bodies[w.body].body->transform().SetPositionAndRotation(w.position, w.rotation);
  for (const Write& w : writes) {
    bodies[w.body].pose = ComputeWorldPose(bodies[w.body].body->transform());
    bodies[w.body].stamp = Transform::CurrentStamp();
  }
}

}  // namespace engine

namespace engine {
namespace {
constexpr int kTopDownLeaves = 32;
}  // namespace

// Bullet keeps new proxies in a staging tree for two steps and then moves them one by one into
// the tree of resting objects, which its incremental optimiser straightens out only over many
// steps. Doing the move now and rebuilding both trees top-down gives a balanced tree at once.
// A proxy that moves later goes back to the staging tree the usual way.
void Physics::Impl::SettleBroadphase() {
  insertsSinceSettle = 0;
  btDbvtBroadphase& bp = broadphase;
  for (int stage = 0; stage < btDbvtBroadphase::STAGECOUNT; ++stage) {
    btDbvtProxy* p = bp.m_stageRoots[stage];
    while (p) {
      btDbvtProxy* next = p->links[1];
      bp.m_sets[0].remove(p->leaf);
      p->leaf = bp.m_sets[1].insert(btDbvtVolume::FromMM(p->m_aabbMin, p->m_aabbMax), p);
      p->stage = btDbvtBroadphase::STAGECOUNT;
      // onto the front of the fixed list, as Bullet's own move does
      p->links[0] = nullptr;
      p->links[1] = bp.m_stageRoots[btDbvtBroadphase::STAGECOUNT];
      if (p->links[1]) p->links[1]->links[0] = p;
      bp.m_stageRoots[btDbvtBroadphase::STAGECOUNT] = p;
      p = next;
    }
    bp.m_stageRoots[stage] = nullptr;
  }
  // Bullet's default hands groups of up to 128 leaves to its bottom-up builder, which is cubic
  // in them (a third of a millisecond for a level's 80): groups of 32 keep the rebuild to tens
  // of microseconds for nearly the same tree.
  bp.m_sets[0].optimizeTopDown(kTopDownLeaves);
  bp.m_sets[1].optimizeTopDown(kTopDownLeaves);
  bp.m_fixedleft = 0;  // nothing left for the incremental optimiser to do
  bp.m_needcleanup = true;
}

}  // namespace engine
