#pragma once
// The game's one camera. After every other per-frame step it moves towards the transform
// the rig's active state asks for (snapping, blending slowly, or following fast), adds the
// shake, and on vehicle levels settles the recoil of the camera root.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class Camera;
class FieldReader;
class Transform;
}  // namespace engine

class CameraBehaviour;

class GameCamera : public engine::Component {
 public:
  static GameCamera* Instance;

  const char* TypeName() const override { return "GameCamera"; }
  // After the aim step, so the view follows this frame's aim.
  int ExecutionOrder() const override { return 200; }
  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override { UpdateCamera(); }
  static void ReadFields(GameCamera& camera, engine::FieldReader& reader);

  ::CameraBehaviour* CameraBehaviour = nullptr;  // the rig
  engine::Transform* CameraTransform = nullptr;
  engine::Transform* CameraRoot = nullptr;
  engine::Camera* MainCamera = nullptr;
  engine::Transform* desiredTransform = nullptr;
  float outTime = 0;
  engine::Vector3 shakePos{0, 0, 0};

  static constexpr float kBossOutSeconds = 3.0f;
  static constexpr float kSlowFactor = 10.0f;
  static constexpr float kFastFactor = 100.0f;
  static constexpr float kJeepFactor = 5.0f;
  static constexpr float kDunkSeconds = 0.2f, kDunkAmplitude = 3.0f;
  static constexpr float kBossSeconds = 2.0f, kBossAmplitude = 0.5f;

  void StartShakeDunk();
  void StartShakeBoss();
  void StopShake();
  // Every shot of the player's guns: the vehicle gun's recoil.
  void Shot();
  void UpdateCamera();
  void UpdateJeepCamera();
  bool IsShaking() const { return shakeRoutine_ != 0; }

 private:
  engine::Routine Shake(float seconds, float amplitude);
  engine::RoutineId shakeRoutine_ = 0;
};
