#pragma once
// On a ragdoll dummy: shows it where the enemy died and, 2.5 s of real time later (a pause
// does not stretch it), puts every body back at rest in its starting pose and hands the
// dummy back to the ragdoll manager.

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class Rigidbody;
}

class RagdollController : public engine::Component {
 public:
  static constexpr float kShowSeconds = 2.5f;

  const char* TypeName() const override { return "RagdollController"; }
  void Update() override;

  void Show();
  // Collects the bodies and their resting pose, once; the pool does it as it builds the dummy,
  // so showing one allocates nothing.
  void Capture();

  int Id = 0;           // the monster id of the cache the dummy belongs to
  float time = 0;       // real time since start-up at which the dummy goes back
  bool isInit = false;  // bodies and their poses collected
  std::vector<engine::Rigidbody*> rigidboys;
  std::vector<engine::Vector3> pos;     // resting local position of each body
  std::vector<engine::Quaternion> rot;  // resting local rotation of each body
};
