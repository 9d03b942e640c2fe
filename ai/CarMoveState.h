#pragma once
// The transport car's run: drive to the drop point (route point 0), stop, open the door and
// let the passengers out one by one (the first 1.4 s after stopping, then every 0.4 s), wait
// a second, shut the door and drive to the exit (route point 1), where the car goes back to
// its pool. While the car is in this state the wave cannot end.

#include <cstdint>
#include <vector>

#include "ai/FSMState.h"

namespace engine {
class Transform;
}
class EnemyCar;
class EnemyData;

class CarMoveState : public FSMState {
 public:
  enum class E_State : std::int32_t { Move = 0, Spawn = 1, End = 2 };

  explicit CarMoveState(Enemy* owner);
  void DoBeforeEntering() override;
  void DoBeforeLeaving() override;
  void Reason() override {}
  void Act() override;

  void Move(int index);
  // Wheels spinning (driving) or still.
  void SetRot(bool flag);

  EnemyCar* enemyCar;
  E_State type = E_State::Move;
  float fTime = 0;
  int num = 1;
  engine::Vector3 spawnPoint{0, 0, 0};
  engine::Transform* genTs = nullptr;
  int waveNum = 0;
  engine::Vector3 aimPoint{0, 0, 0};
  std::vector<EnemyData*> enemyDatas;
  int _index = 0;

  static constexpr float kArriveDistance = 1.0f;
  static constexpr float kFirstDropDelay = 1.0f;  // added to the drop interval before the first
  static constexpr float kDropInterval = 0.4f;
  static constexpr float kDoorBackOffset = -1.5f;
  static constexpr float kLeaveDelay = 1.0f;

 private:
  bool noRoute_ = false;  // the record lacks the point being driven to
};
