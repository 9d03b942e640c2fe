#pragma once
// An ejected cartridge case: flies out to the right of the gun, slightly up, without
// gravity, and disappears after 1 s. Bound by name ("Show") to animation events.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

class BulletShell : public engine::Component {
 public:
  static constexpr float kLifeSeconds = 1.0f;

  const char* TypeName() const override { return "BulletShell"; }
  void Update() override;

  void Show();
  void Hide();

  engine::Vector3 vect{0, 0, 0};  // flight direction
  float speed = 7;
  // The gun the case comes out of; its parent when not set.
  engine::Transform* gun = nullptr;
};
