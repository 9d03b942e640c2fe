#pragma once
// The transport helicopter's run: fly straight to the drop point (route point 0), lower the
// rope and let the passengers slide down one by one (the first twice the passenger interval
// after arriving, then one every interval), each turned a quarter away from the heading;
// two seconds after the last one, take the rope in and fly to the exit (route point 1),
// where the helicopter goes back to its pool. While it is in this state the wave cannot end.

#include <cstdint>
#include <vector>

#include "ai/FSMState.h"

namespace engine {
class Transform;
}
class EnemyCopter;
class EnemyData;

class CopterMoveState : public FSMState {
 public:
  enum class E_State : std::int32_t { Move = 0, Spawn = 1, End = 2 };

  explicit CopterMoveState(Enemy* owner);
  void DoBeforeEntering() override;
  void DoBeforeLeaving() override;
  void Reason() override {}
  void Act() override;

  void Move(int index);
  // One step along `dir` at `speed`, turning the nose towards where it flies.
  void UpdatePosition();

  EnemyCopter* copter;
  E_State type = E_State::Move;
  float fTime = 0;
  int num = 1;
  engine::Vector3 movePoint{0, 0, 0};
  engine::Transform* genTs = nullptr;
  int waveNum = 0;
  engine::Vector3 aimPoint{0, 0, 0};
  std::vector<EnemyData*> enemyDatas;
  float spawnTime = 0;
  int _index = 0;
  float speed = 0;
  engine::Vector3 dir{0, 0, 0};

  static constexpr float kArriveDistance = 1.0f;
  static constexpr float kFirstDropDelay = 1.0f;  // added to the interval before the first
  static constexpr float kLeaveDelay = 2.0f;
  static constexpr float kTurnRate = 10.0f;
  static constexpr int kLeftHandedCopter = 801;  // its passengers face the other way

 private:
  bool noRoute_ = false;  // the record lacks the point being flown to
};
