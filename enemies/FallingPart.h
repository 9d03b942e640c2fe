#pragma once
// A part broken off a machine: it drops from where it sat with a tumble, comes to rest on the
// ground and is gone after kLifetime. Looks only: it carries no collider, so no shot, blast or
// walker ever meets it, and the break itself (hit boxes, health stages) stays the owner's.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

class FallingPart : public engine::Component {
 public:
  const char* TypeName() const override { return "FallingPart"; }
  // Shows the part at `from`'s world pose and lets it fall to `groundY`, pushed by `kick`
  // (m/s, world) and turning about `spinAxis` at `spinDegrees` per second.
  void Drop(const engine::Transform& from, float groundY, const engine::Vector3& kick, const engine::Vector3& spinAxis,
            float spinDegrees);
  void Stop();  // hidden at once, ready for the next drop
  bool falling() const { return left_ > 0; }
  void LateUpdate() override;

  static constexpr float kLifetime = 2.0f;
  static constexpr float kGravity = 9.81f;

 private:
  engine::Vector3 position_{0, 0, 0};
  engine::Quaternion rotation_{1, 0, 0, 0};
  engine::Vector3 velocity_{0, 0, 0};
  engine::Vector3 spinAxis_{1, 0, 0};
  float spinDegrees_ = 0;
  float groundY_ = 0;
  float left_ = 0;
};
