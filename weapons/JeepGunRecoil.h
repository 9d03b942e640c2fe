#pragma once
// The recoil of the vehicle guns, shown on the jeep's gun mount: on every shot the first and
// third guns start a short rattle along the mount's forward axis, the second kicks the mount
// back at once. The player owns one, calls JeepShotShake on each shot (the camera's kick) and
// Step every frame with the frame time; the step eases the mount home when no rattle runs.

#include <array>

namespace engine {
class Random;
class Transform;
}  // namespace engine

class JeepGunRecoil {
 public:
  static constexpr float kShotTime = 0.2f;  // rattle length of guns 901 and 903

  float shotTime = 0;      // rattle left, seconds
  float shakeTime = 0;     // since the last new rattle direction
  float shakeLen = 0.05f;  // seconds per rattle direction
  int shaketemp = 0;       // index into tx, ty
  std::array<int, 4> tx{0, 0, 1, -1};
  std::array<int, 4> ty{1, -1, 0, 0};

  // A shot of the vehicle gun gunId; anim is the mount (the game manager's jeepShotTsAnim).
  void JeepShotShake(int gunId, engine::Transform* anim);
  // One frame of dt seconds.
  void Step(float dt, int gunId, engine::Transform* anim, engine::Random& random);
};
