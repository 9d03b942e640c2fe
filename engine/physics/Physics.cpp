#include "engine/physics/Physics.h"

// Sections: service · registration · bodies in the Bullet world

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/PhysicsImpl.h"

namespace engine {
namespace {
// True while the object or an ancestor is being switched off or destroyed: its own
// colliders are about to unregister, so there is no point finding them a new home.
bool GoingAway(const GameObject& o) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (!t->gameObject().activeInHierarchy() || t->gameObject().isDestroyed()) return true;
  return false;
}

// Bullet multiplies the frictions of the two sides; this gives the usual 0.6 for a pair.
constexpr btScalar kFriction = 0.7746;
}  // namespace

// ---------------------------------------------------------------- service

Physics::Impl::Impl() {
  world.setGravity(btVector3(0, btScalar(-9.81), 0));
  world.bodies = &bodies;
  // Scenery sleeps and is re-bounded only when it moves; active objects are re-bounded by
  // Bullet every step.
  world.setForceUpdateAllAabbs(false);
  // Room for a level's worth of colliders and bodies, so that objects coming and going in
  // play (ragdolls, pooled enemies) take no memory for their records. Body slots are made
  // ready with room for their parts and handed out lowest first.
  constexpr int kColliderRoom = 1024;
  constexpr int kBodyRoom = 64;
  colliders.reserve(kColliderRoom);
  freeColliders.reserve(kColliderRoom);
  hotColliders.reserve(kColliderRoom / 4);
  bodies.resize(kBodyRoom);
  freeBodies.reserve(kBodyRoom * 2);
  for (int b = kBodyRoom - 1; b >= 0; --b) {
    bodies[static_cast<size_t>(b)].children.reserve(8);
    freeBodies.push_back(b);
  }
  hotBodies.reserve(kBodyRoom);
  writes.reserve(kBodyRoom);
  // The broadphase trees' work stacks for finding pairs, which Bullet would first make (and
  // double) in the middle of a step: made here, with room for deep trees.
  for (btDbvt& tree : broadphase.m_sets) tree.m_stkStack.reserve(1024);
}

Physics::Impl::~Impl() {
  for (BodySlot& b : bodies)
    if (b.rb && b.rb->isInWorld()) world.removeRigidBody(b.rb.get());
  for (ColliderSlot& c : colliders)
    if (c.object && c.object->getBroadphaseHandle()) world.removeCollisionObject(c.object.get());
}

// Bullet's allocator is switched to the recycling one before the first Bullet object exists.
Physics::Physics() : impl_((bullet_memory::Install(), std::make_unique<Impl>())) {}

Physics::~Physics() {
  // Components that outlive the service must not call back into it.
  for (ColliderSlot& c : impl_->colliders)
    if (c.collider) {
      c.collider->physics_ = nullptr;
      c.collider->slot_ = -1;
    }
  for (BodySlot& b : impl_->bodies)
    if (b.body) {
      b.body->physics_ = nullptr;
      b.body->slot_ = -1;
    }
}

Physics& Physics::Current() { return World::Current().Service<Physics>(); }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
  return Current().CastRay(origin, direction, &hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask) {
  return Current().CastRay(origin, direction, nullptr, maxDistance, layerMask);
}

int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> hits,
                             float maxDistance, int layerMask) {
  return Current().CastRayAll(origin, direction, hits, maxDistance, layerMask);
}

bool Physics::CastRay(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                      int layerMask) {
  RaycastHit nearest;
  const bool found = impl_->Cast(origin, direction, maxDistance, layerMask, &nearest, {}) > 0;
  if (found && hit) *hit = nearest;
  return found;
}

int Physics::CastRayAll(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> hits, float maxDistance,
                        int layerMask) {
  if (hits.empty()) return 0;
  return impl_->Cast(origin, direction, maxDistance, layerMask, nullptr, hits);
}

void Physics::SetGravity(const Vector3& g) {
  gravity_ = g;
  impl_->world.setGravity(ToBt(g));
  // Bullet only updates awake bodies; sleeping ones must fall the same way when woken.
  for (BodySlot& b : impl_->bodies)
    if (b.rb && !(b.rb->getFlags() & BT_DISABLE_WORLD_GRAVITY)) b.rb->setGravity(ToBt(g));
}

void Physics::SyncTransforms() { impl_->SyncAll(false); }

void Physics::SettleAfterBuild() {
  impl_->SyncAll(false);
  impl_->SettleIfBuilt();
}

void Physics::Simulate(float dt) {
  impl_->ApplyMoves();
  impl_->SyncAll(true);
  impl_->SettleIfBuilt();
  if (dt > 0) impl_->world.stepSimulation(dt, 0);
  impl_->WriteBack();
  impl_->CollectTouching();
  impl_->DeliverEntered();
}

void Physics::FixedStep() { Simulate(world_ ? world_->time().fixedDeltaTime : 0.02f); }

int Physics::colliderCount() const { return impl_->liveColliders; }
int Physics::bodyCount() const { return impl_->liveBodies; }

// ---------------------------------------------------------------- registration

int Physics::Impl::NewColliderSlot() {
  ++liveColliders;
  if (!freeColliders.empty()) {
    const int s = freeColliders.back();
    freeColliders.pop_back();
    return s;
  }
  colliders.emplace_back();
  return static_cast<int>(colliders.size()) - 1;
}

// A slot is reused with the room its list of parts had: bodies coming and going with their
// objects take no memory for it.
static void ResetBodySlot(BodySlot& slot) {
  std::vector<int> children = std::move(slot.children);
  children.clear();
  slot = BodySlot{};
  slot.children = std::move(children);
}

int Physics::Impl::NewBodySlot() {
  ++liveBodies;
  if (!freeBodies.empty()) {
    const int s = freeBodies.back();
    freeBodies.pop_back();
    return s;
  }
  bodies.emplace_back();
  return static_cast<int>(bodies.size()) - 1;
}

// The nearest registered body on the collider's object or its ancestors.
int Physics::Impl::FindBodyFor(const Collider& c, int excludeBody) const {
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>();
    if (rb && rb->slot_ >= 0 && rb->slot_ != excludeBody && bodies[rb->slot_].body == rb) return rb->slot_;
  }
  return -1;
}

void Physics::Impl::Attach(int s, int body) {
  ColliderSlot& slot = colliders[s];
  slot.body = body;
  slot.limbo = false;
  if (body >= 0 && !slot.collider->isTrigger()) {
    bodies[body].children.push_back(s);
    bodies[body].compoundDirty = true;
    return;
  }
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(slot.btShape.get());
  object->setUserIndex(s);
  object->setUserIndex2(static_cast<int>(ProxyKind::Collider));
  object->setFriction(kFriction);
  object->setWorldTransform(btTransform(ToBt(slot.shape.rotation), ToBt(slot.shape.center)));
  if (slot.collider->isTrigger()) {
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    object->forceActivationState(DISABLE_DEACTIVATION);
    world.addCollisionObject(object.get(), btBroadphaseProxy::SensorTrigger, btBroadphaseProxy::AllFilter);
    ++insertsSinceSettle;
  } else {
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    object->forceActivationState(ISLAND_SLEEPING);
    world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    ++insertsSinceSettle;
  }
  slot.object = std::move(object);
  HeatCollider(s);
}

// Just placed: tracked before every query until it has stood still for a while.
void Physics::Impl::HeatCollider(int s) {
  ColliderSlot& slot = colliders[s];
  slot.stillSteps = 0;
  if (!slot.hot) {
    slot.hot = true;
    hotColliders.push_back(s);
  }
}

void Physics::Impl::Detach(int s) {
  ColliderSlot& slot = colliders[s];
  if (slot.object) {
    world.removeCollisionObject(slot.object.get());
    slot.object.reset();
    slot.hot = false;
    hotColliders.erase(std::remove(hotColliders.begin(), hotColliders.end(), s), hotColliders.end());
  }
  const int body = slot.body;
  slot.body = -1;
  if (body >= 0 && !slot.collider->isTrigger()) {
    auto& kids = bodies[body].children;
    kids.erase(std::remove(kids.begin(), kids.end(), s), kids.end());
    slot.childIndex = -1;
    // The compound still points at this collider's shape: rebuild before the shape can go.
    RebuildBody(body);
  }
}

void Physics::AddCollider(Collider& c) {
  Impl& im = *impl_;
  im.hotSyncedAt = Impl::kNever;
  const int s = im.NewColliderSlot();
  ColliderSlot& slot = im.colliders[s];
  slot = ColliderSlot{};
  slot.collider = &c;
  slot.serial = im.nextSerial++;
  if (c.shape() == ColliderShape::Box) {
    auto box = std::make_unique<btBoxShape>(btVector3(0.5, 0.5, 0.5));
    box->setMargin(0);  // exact boxes; box-box and sphere-box contacts need no margin
    slot.btShape = std::move(box);
  } else {
    slot.btShape = std::make_unique<btSphereShape>(btScalar(0.5));
  }
  c.physics_ = this;
  c.slot_ = s;
  im.SyncCollider(s, true);
  im.Attach(s, im.FindBodyFor(c, -1));
}

void Physics::RemoveCollider(Collider& c) {
  Impl& im = *impl_;
  im.hotSyncedAt = Impl::kNever;
  const int s = c.slot_;
  c.physics_ = nullptr;
  c.slot_ = -1;
  if (s < 0 || s >= static_cast<int>(im.colliders.size()) || im.colliders[s].collider != &c) return;
  im.Detach(s);
  im.hotColliders.erase(std::remove(im.hotColliders.begin(), im.hotColliders.end(), s), im.hotColliders.end());
  im.colliders[s] = ColliderSlot{};
  im.freeColliders.push_back(s);
  --im.liveColliders;
}

void Physics::ColliderChanged(Collider& c) {
  Impl& im = *impl_;
  im.hotSyncedAt = Impl::kNever;
  ColliderSlot& slot = im.colliders[c.slot_];
  slot.shapeDirty = true;
  im.SyncCollider(c.slot_, true);
  if (slot.body >= 0 && !slot.object) im.bodies[slot.body].compoundDirty = true;
}

Rigidbody* Physics::AttachedBody(const Collider& c) const {
  const int s = c.slot_;
  if (s < 0) return nullptr;
  const int b = impl_->colliders[s].body;
  return b >= 0 ? impl_->bodies[b].body : nullptr;
}

void Physics::AddBody(Rigidbody& b) {
  Impl& im = *impl_;
  im.hotSyncedAt = Impl::kNever;
  const int s = im.NewBodySlot();
  BodySlot& slot = im.bodies[s];
  ResetBodySlot(slot);
  slot.body = &b;
  slot.compound = std::make_unique<btCompoundShape>(true, 0);
  btRigidBody::btRigidBodyConstructionInfo info(b.mass_, nullptr, slot.compound.get());
  slot.rb = std::make_unique<btRigidBody>(info);
  slot.rb->setUserIndex(s);
  slot.rb->setUserIndex2(static_cast<int>(ProxyKind::Body));
  slot.rb->setFriction(kFriction);
  b.physics_ = this;
  b.slot_ = s;
  // Colliders already registered below this body now move with it.
  std::vector<Collider*> below;
  b.gameObject().GetComponentsInChildren<Collider>(below);
  for (Collider* c : below) {
    if (c->physics_ != this || c->slot_ < 0) continue;
    const int want = im.FindBodyFor(*c, -1);
    if (want != im.colliders[c->slot_].body) {
      im.Detach(c->slot_);
      im.Attach(c->slot_, want);
    }
  }
  im.RebuildBody(s);
  slot.hot = true;
  im.hotBodies.push_back(s);
  if (!b.isKinematic_) {
    slot.rb->setLinearVelocity(ToBt(b.velocity_));
    slot.rb->setAngularVelocity(ToBt(b.angularVelocity_));
  }
}

void Physics::RemoveBody(Rigidbody& b) {
  Impl& im = *impl_;
  im.hotSyncedAt = Impl::kNever;
  const int s = b.slot_;
  b.physics_ = nullptr;
  b.slot_ = -1;
  b.velocity_ = Vector3(0);
  b.angularVelocity_ = Vector3(0);
  if (s < 0 || s >= static_cast<int>(im.bodies.size()) || im.bodies[s].body != &b) return;
  im.RemoveBodyFromWorld(s);
  im.hotBodies.erase(std::remove(im.hotBodies.begin(), im.hotBodies.end(), s), im.hotBodies.end());
  im.bodies[s].compound.reset();  // nothing may reach the children's shapes through it now
  // Every collider that moved with this body finds a new home, or waits in limbo when it is
  // itself on its way out (its object is being deactivated or destroyed).
  for (int cs = 0; cs < static_cast<int>(im.colliders.size()); ++cs) {
    ColliderSlot& slot = im.colliders[cs];
    if (!slot.collider || slot.body != s) continue;
    if (slot.object) {
      im.world.removeCollisionObject(slot.object.get());
      slot.object.reset();
      slot.hot = false;
      im.hotColliders.erase(std::remove(im.hotColliders.begin(), im.hotColliders.end(), cs), im.hotColliders.end());
    }
    slot.body = -1;
    slot.childIndex = -1;
    if (GoingAway(slot.collider->gameObject())) {
      slot.limbo = true;
      continue;
    }
    im.SyncCollider(cs, true);
    im.Attach(cs, im.FindBodyFor(*slot.collider, s));
  }
  ResetBodySlot(im.bodies[s]);
  im.freeBodies.push_back(s);
  --im.liveBodies;
}

void Physics::BodyChanged(Rigidbody& b) {
  if (b.slot_ < 0) return;
  impl_->hotSyncedAt = Impl::kNever;
  impl_->RebuildBody(b.slot_);
}

// ---------------------------------------------------------------- bodies in the Bullet world

void Physics::Impl::RemoveBodyFromWorld(int b) {
  BodySlot& slot = bodies[b];
  if (slot.rb && slot.rb->isInWorld()) world.removeRigidBody(slot.rb.get());
}

void Physics::Impl::AddBodyToWorld(int b) {
  BodySlot& slot = bodies[b];
  Rigidbody& body = *slot.body;
  btRigidBody& rb = *slot.rb;
  int flags = rb.getFlags();
  if (body.useGravity_) {
    flags &= ~BT_DISABLE_WORLD_GRAVITY;
  } else {
    flags |= BT_DISABLE_WORLD_GRAVITY;
  }
  rb.setFlags(flags);
  rb.setGravity(body.useGravity_ ? world.getGravity() : btVector3(0, 0, 0));
  rb.setDamping(1 - std::exp(-std::max(0.0f, body.drag_)), 1 - std::exp(-std::max(0.0f, body.angularDrag_)));
  slot.kinematicInWorld = body.isKinematic_;
  slot.stillSaved = slot.movedSinceSave = false;
  if (body.isKinematic_) {
    rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.forceActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(
        &rb, btBroadphaseProxy::KinematicFilter,
        btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter ^ btBroadphaseProxy::KinematicFilter);
  } else {
    rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.forceActivationState(ACTIVE_TAG);
    rb.activate(true);
    world.addRigidBody(&rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  }
  ++insertsSinceSettle;
}

}  // namespace engine
