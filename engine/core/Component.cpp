/*
 * Connects a component to its object and world. Enabling, delayed calls and coroutines are checked
 * here against the state of the component and its object, then handed to the world, which gets
 * `this` to tell whose they are.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is stored even when nothing else happens: on a template, a destroyed component or an
  // inactive object, the world is not told.
  if (gameObject_->isTemplate_ || destroyed_ || !gameObject_->activeInHierarchy_) return;
  if (enabled)
    world().ActivateComponent(this);
  else
    world().DeactivateComponent(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy_ && !destroyed_; }

void Component::ScheduleInvoke(const MemberKey& key, InvokeThunk thunk, float delay, float repeat) {
  // Being disabled or on an inactive object does not prevent scheduling; only templates and
  // destroyed components are refused, silently.
  if (destroyed_ || gameObject_->isTemplate_) return;
  world().ScheduleInvoke(this, key, thunk, delay, repeat);
}

void Component::CancelInvokeKey(const MemberKey& key, bool matchKey) {
  // Without matchKey the world gets a null key, the same call that CancelInvoke() makes.
  world().CancelInvokes(this, matchKey ? &key : nullptr);
}

bool Component::IsInvokingKey(const MemberKey& key, bool matchKey) const {
  return world().IsInvoking(this, matchKey ? &key : nullptr);
}

void Component::CancelInvoke() { world().CancelInvokes(this, nullptr); }
bool Component::IsInvoking() const { return world().IsInvoking(this, nullptr); }

RoutineId Component::StartCoroutine(Routine routine) {
  // Only the object has to be active; a disabled component can still start a routine. A refusal
  // returns 0.
  if (!gameObject_->activeInHierarchy_ || destroyed_) {
    Log::Warning("Coroutine couldn't be started because the game object '" + gameObject_->name() + "' is inactive");
    return 0;
  }
  return world().StartRoutine(this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) { world().StopRoutine(id); }
void Component::StopAllCoroutines() { world().StopRoutinesOf(this); }

}  // namespace engine
