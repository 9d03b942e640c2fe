#pragma once
// The wall a boss entrance breaks: its pieces fly apart and it hides 1 s later. Shown again
// (the segment is used once more), it stands whole with its pieces back in place.

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class Rigidbody;
}

class Wall : public engine::Component {
 public:
  static constexpr float kBoomForce = 450;
  static constexpr float kHideDelay = 1;

  const char* TypeName() const override { return "Wall"; }
  void Awake() override;
  void OnEnable() override;

  void StartBoom();
  void Hide();

  std::vector<engine::Rigidbody*> rigidbodys;  // the pieces
  bool isBoom = false;

 private:
  struct Rest {
    engine::Vector3 position;
    engine::Quaternion rotation;
  };
  std::vector<Rest> rest_;
};
