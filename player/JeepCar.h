#pragma once
// A jeep that can burst apart: its parts with rigid bodies are thrown by a blast, lie for two
// seconds, then the jeep is hidden and put back together (parts where they were built, still
// and kinematic), ready for its next use. Its burst effect is the child "FX_Death".

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

class JeepCar : public engine::Component {
 public:
  const char* TypeName() const override { return "JeepCar"; }
  void Awake() override { Collect(); }
  // Put away in the middle of a burst, it is put back together at once.
  void OnDisable() override;

  void StartBoom();
  // Hides the jeep and puts it back together.
  void Hide();
  void ResetPos();
  bool isBursting() const { return routine_ != 0; }

  std::vector<engine::Rigidbody*> rigidbodys;
  std::vector<engine::Vector3> pos;
  std::vector<engine::Quaternion> rot;
  engine::GameObject* fxObj = nullptr;

  static constexpr float kForce = 300.0f;
  static constexpr float kLieSeconds = 2.0f;

 private:
  void Collect();
  engine::Routine HideLater();
  bool collected_ = false;
  engine::RoutineId routine_ = 0;
};
