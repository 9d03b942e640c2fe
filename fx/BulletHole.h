#pragma once
// The tiny effect component of pooled bursts (bullet holes, explosions, pick-up bursts):
// shows its object and hides it again 2 s later. Showing it again before then keeps the
// earlier timer, so it hides at the first scheduled time.

#include "engine/core/Component.h"

class BulletHole : public engine::Component {
 public:
  static constexpr float kShowSeconds = 2.0f;

  const char* TypeName() const override { return "BulletHole"; }
  void Show();
  void Hide();
};
