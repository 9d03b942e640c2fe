#pragma once
// Messages by operation: SendMessage(obj, &IHit::OnProjectileHit, projectile) calls the
// operation on every component of obj implementing the interface. No receiver is required,
// and inactive objects receive nothing. BroadcastMessage also reaches active descendants.

#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

template <class I, class... Params, class... Args>
int SendMessage(GameObject& target, void (I::*op)(Params...), Args&&... args) {
  if (!target.activeInHierarchy()) return 0;
  int received = 0;
  const auto& comps = target.components();
  for (size_t i = 0; i < comps.size(); ++i) {  // a receiver may add components
    if (auto* receiver = detail::ComponentCast<I>(comps[i].get())) {
      (receiver->*op)(args...);
      ++received;
    }
  }
  return received;
}

template <class I, class... Params, class... Args>
int BroadcastMessage(GameObject& target, void (I::*op)(Params...), Args&&... args) {
  if (!target.activeInHierarchy()) return 0;
  int received = SendMessage(target, op, args...);
  const auto& children = target.transform().children();
  for (size_t i = 0; i < children.size(); ++i) received += BroadcastMessage(children[i]->gameObject(), op, args...);
  return received;
}

}  // namespace engine
