#include "enemies/FallingPart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void FallingPart::Drop(const engine::Transform& from, float groundY, const engine::Vector3& kick,
                       const engine::Vector3& spinAxis, float spinDegrees) {
  position_ = from.position();
  rotation_ = from.rotation();
  velocity_ = kick;
  spinAxis_ = spinAxis;
  spinDegrees_ = spinDegrees;
  groundY_ = groundY;
  left_ = kLifetime;
  transform().SetPositionAndRotation(position_, rotation_);
  gameObject().SetActive(true);
}

void FallingPart::Stop() {
  left_ = 0;
  gameObject().SetActive(false);
}

// Late, so the pose is set after the owner moved this frame: the part falls in the world,
// not along with the machine it came off.
void FallingPart::LateUpdate() {
  if (left_ <= 0) return;
  const float dt = engine::Time::deltaTime();
  left_ -= dt;
  if (left_ <= 0) {
    Stop();
    return;
  }
  if (position_.y > groundY_) {
    velocity_.y -= kGravity * dt;
    position_ += velocity_ * dt;
    rotation_ = engine::math::AngleAxis(spinDegrees_ * dt, spinAxis_) * rotation_;
    if (position_.y <= groundY_) position_.y = groundY_;  // lands and lies still
  }
  transform().SetPositionAndRotation(position_, rotation_);
}
