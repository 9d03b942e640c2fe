#pragma once
// Square AI: once the fight is on, the soldier walks to the first point of his spawn record,
// then waits the monster's idle time and fires one shot after its wind-up, again and again.

#include <cstdint>

#include "ai/FSMState.h"

class SquareState : public FSMState {
 public:
  enum class E_State : std::int32_t { Move = 0, Idle = 1, Attack = 2 };

  explicit SquareState(Enemy* owner);
  void DoBeforeEntering() override;
  void Reason() override {}
  void Act() override;

  void Move(int index);
  void SetAttack();
  void SetIdle();

  E_State type = E_State::Move;
  bool moveFlag = false;
  int waveNum = 0;
  float idleTime = 0;
  float attackDelta = 0;
  float standTime = 0;
  engine::Vector3 aimPoint{0, 0, 0};
  int _index = 0;

  static constexpr float kArriveDistance = 0.1f;
  static constexpr float kRunFade = 0.2f;
};
