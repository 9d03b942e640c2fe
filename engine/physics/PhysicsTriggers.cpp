// Trigger enter events. After each Bullet step the contact manifolds that involve a trigger
// are read into a sorted list of touching collider pairs; a pair that was not touching after
// the previous step has just entered. Pairs are keyed by the colliders' registration serials,
// so a collider switched off and on again while overlapping enters again.

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsImpl.h"

namespace engine {
namespace {

bool IsTrigger(const btCollisionObject* o) {
  return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// Parts of one model never trigger each other.
bool SameModel(const ColliderSlot& a, const ColliderSlot& b) {
  if (a.body >= 0 && a.body == b.body) return true;
  const Transform& ta = a.collider->transform();
  const Transform& tb = b.collider->transform();
  return ta.IsChildOf(tb) || tb.IsChildOf(ta);
}

void Deliver(GameObject& target, Collider& other) {
  const auto& comps = target.components();
  for (size_t i = 0; i < comps.size() && target.activeInHierarchy(); ++i) comps[i]->OnTriggerEnter(other);
}

}  // namespace

void Physics::Impl::CollectTouching() {
  scratchPairs.clear();
  // The collider behind one side of a contact point (a body's part by its child index).
  auto slotOf = [this](const btCollisionObject* o, int childIndex) -> int {
    const int index = o->getUserIndex();
    if (o->getUserIndex2() == static_cast<int>(ProxyKind::Collider)) return index;
    const BodySlot& b = bodies[index];
    return childIndex >= 0 && childIndex < static_cast<int>(b.children.size()) ? b.children[childIndex] : -1;
  };
  const int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* pm = dispatcher.getManifoldByIndexInternal(m);
    const btCollisionObject* o0 = pm->getBody0();
    const btCollisionObject* o1 = pm->getBody1();
    if (!IsTrigger(o0) && !IsTrigger(o1)) continue;
    for (int p = 0; p < pm->getNumContacts(); ++p) {
      const btManifoldPoint& pt = pm->getContactPoint(p);
      if (pt.getDistance() > 0) continue;
      const int a = slotOf(o0, pt.m_index0);
      const int b = slotOf(o1, pt.m_index1);
      if (a < 0 || b < 0 || a == b) continue;
      std::uint64_t sa = colliders[a].serial, sb = colliders[b].serial;
      const bool swap = sa > sb;
      if (swap) std::swap(sa, sb);
      scratchPairs.push_back(Pair{(sa << 32) | sb, swap ? b : a, swap ? a : b});
    }
  }
  std::sort(scratchPairs.begin(), scratchPairs.end());
  scratchPairs.erase(std::unique(scratchPairs.begin(), scratchPairs.end(),
                                 [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                     scratchPairs.end());

  entered.clear();
  size_t old = 0;
  for (const Pair& p : scratchPairs) {
    while (old < touching.size() && touching[old].key < p.key) ++old;
    if (old < touching.size() && touching[old].key == p.key) continue;
    if (!SameModel(colliders[p.a], colliders[p.b])) entered.push_back(p);
  }
  touching.swap(scratchPairs);
}

void Physics::Impl::DeliverEntered() {
  // Callbacks may switch colliders off or add new ones; each delivery checks that both sides
  // are still the colliders the pair was made of.
  auto live = [this](int slot, std::uint32_t serial) {
    return slot < static_cast<int>(colliders.size()) && colliders[slot].collider && colliders[slot].serial == serial &&
           !colliders[slot].limbo;
  };
  for (const Pair& p : entered) {
    const auto serialA = static_cast<std::uint32_t>(p.key >> 32);
    const auto serialB = static_cast<std::uint32_t>(p.key & 0xffffffffu);
    for (int side = 0; side < 2; ++side) {
      const int self = side == 0 ? p.a : p.b;
      const int other = side == 0 ? p.b : p.a;
      if (!live(p.a, serialA) || !live(p.b, serialB)) break;
      Collider& me = *colliders[self].collider;
      Collider& them = *colliders[other].collider;
      GameObject& mine = me.gameObject();
      Deliver(mine, them);
      if (!live(p.a, serialA) || !live(p.b, serialB)) break;
      const int body = colliders[self].body;
      if (body >= 0 && bodies[body].body && &bodies[body].body->gameObject() != &mine)
        Deliver(bodies[body].body->gameObject(), them);
    }
  }
  entered.clear();
}

}  // namespace engine
