#pragma once
// The gunship's fight: fly straight to the firing point (route point 0), turning slowly to
// face the player over the last stretch, then wait the monster's idle time and wind up its
// attack time before each missile, always turning towards the player. Once badly damaged the
// gunship sways from side to side.
//
// The last step of the flight is cut at the firing point: a long frame does not carry the
// gunship past it (and, far past, out of its arrival distance for good).

#include <cstdint>

#include "ai/FSMState.h"

class EnemyCopterWithGun;

class CopterGunState : public FSMState {
 public:
  enum class E_State : std::int32_t { Move = 0, Idle = 1, Attack = 2 };

  explicit CopterGunState(Enemy* owner);
  void DoBeforeEntering() override;
  void Reason() override {}
  void Act() override;

  void Move(int index);
  void SetAttack();
  void SetIdle();
  void UpdatePosition();
  void UpdateRot();
  void UpdateShake();

  EnemyCopterWithGun* copter;
  E_State type = E_State::Move;
  bool isRot = false;
  int waveNum = 0;
  float idleTime = 0;
  float attackDelta = 0;
  float standTime = 0;
  engine::Vector3 aimPoint{0, 0, 0};
  int _index = 0;
  float speed = 0;
  engine::Vector3 aimRotEul{0, kSwayDegrees, 0};

  static constexpr float kArriveDistance = 1.0f;
  static constexpr float kTurnDistance = 5.0f;  // from here on it turns to the player
  static constexpr float kTurnRate = 2.0f;
  static constexpr float kSwayRate = 10.0f;
  static constexpr float kSwayDegrees = 2.0f;
  static constexpr float kSwayTurnBack = 0.5f;
};
