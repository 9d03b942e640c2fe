#pragma once
// A helicopter's drop rope: its segments are the object's direct children, in order. Shown,
// it unrolls from the top: the last segment starts first, 0.2 s in, and each segment k slides
// down at h / 0.2 per second until the unrolling ends after 0.2 s per segment, segment k
// about k × |h| below the top. Segment 0 stays at the top.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class FieldReader;
class Rigidbody;
class Transform;
}  // namespace engine

class Rope : public engine::Component {
 public:
  const char* TypeName() const override { return "Rope"; }
  void Awake() override;
  void OnDisable() override { routine_ = 0; }  // deactivation ends the unrolling

  // Shows the rope gathered at the top and starts unrolling it.
  void StartGen();
  // Hides the rope (it is gathered again at the next StartGen).
  void ResetHingeJoint();
  bool isUnrolling() const { return routine_ != 0; }

  std::vector<engine::Transform*> ts;
  engine::Rigidbody* RBody = nullptr;
  int childcount = 0;
  float h = -0.76f;  // drop of one segment

  static void ReadFields(Rope& rope, engine::FieldReader& reader);

 private:
  static constexpr float kStep = 0.2f;
  void CollectSegments();
  engine::Routine Unroll();
  engine::RoutineId routine_ = 0;
};
