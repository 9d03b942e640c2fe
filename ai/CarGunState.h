#pragma once
// The missile car's fight: drive to the firing point (route point 0) at a fixed speed, stop,
// then keep the cannon on the player, waiting the monster's idle time and winding up its
// attack time before each missile. While the player is down or the level is not running the
// cannon still follows but nothing is fired.

#include <cstdint>

#include "ai/FSMState.h"

class EnemyCarWithGun;

class CarGunState : public FSMState {
 public:
  enum class E_State : std::int32_t { Move = 0, Idle = 1, Attack = 2 };

  explicit CarGunState(Enemy* owner);
  void DoBeforeEntering() override;
  // A car destroyed on its way in stops where it was hit instead of rolling on as a wreck.
  void DoBeforeLeaving() override;
  void Reason() override {}
  void Act() override;

  void Move(int index);
  void SetRot(bool flag);
  void SetAttack();
  void SetIdle();

  EnemyCarWithGun* enemyCarWithGun;
  E_State type = E_State::Move;
  int waveNum = 0;
  float idleTime = 0;
  float attackDelta = 0;
  float standTime = 0;
  engine::Vector3 aimPoint{0, 0, 0};
  int _index = 0;

  static constexpr float kArriveDistance = 1.0f;
  static constexpr float kDriveSpeed = 4.0f;  // whatever the monster's own speed

 private:
  bool noRoute_ = false;  // no firing point: fight from where it stands
};
