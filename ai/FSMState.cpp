#include "ai/FSMState.h"

#include <algorithm>

#include "ai/InfantryRules.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

void FSMState::DoBeforeEntering() { InitRot(); }

void FSMState::InitRot() {
  if (!body_) return;
  const engine::Vector3 target = infantry::LookPoint(body_->gameObject().world());
  const engine::Vector3 d = engine::math::Normalized(target - body_->position());
  // The height is dropped after normalising, so dir is shorter than 1 when the look point
  // is above or below the enemy; only its direction matters for the facing.
  dir = engine::Vector3{d.x, 0, d.z};
  rot = body_->rotation();
  rot = engine::math::LookRotation(dir, engine::math::kUp);
}

void FSMState::LookAtTarget() {
  if (!body_) return;
  const engine::Quaternion now = body_->rotation();
  if (engine::math::Angle(now, rot) <= 5.0f) return;
  const float dt = body_->gameObject().world().time().deltaTime;
  body_->SetRotation(engine::math::Lerp(now, rot, std::min(1.0f, 100.0f * dt)));
}
