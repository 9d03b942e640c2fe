#pragma once
// A walking boss (or the boss's dog) goes to a random point of its spawn record, never the
// one it came from, and idles there; any other enemy in this state returns to the
// soldiers' walk.

#include "ai/FSMState.h"
#include "level/SceneData.h"

class PointMoveState : public FSMState {
 public:
  explicit PointMoveState(Enemy* owner);
  void DoBeforeEntering() override;
  void Reason() override;
  void Act() override {}

  bool isBoss = false;
  bool isDog = false;
  engine::Vector3 aimPoint{0, 0, 0};
  int moveIndex = -1;                    // kept across entries and lives
  const SceneData* sceneData = nullptr;  // the segment fought in, looked up on entry

  static constexpr float kArriveRemaining = 0.5f;
  static constexpr float kArriveDistance = 2.0f;
  static constexpr float kRunFade = 0.2f;
};
