#pragma once
// A common-AI soldier walks to an attack point of the segment. The first walk of a life
// keeps the spawn record's preset point when it is free; every later walk (and a preset
// point already taken) picks a free one. The point is marked taken as the walk starts and
// the point held before is given up at the same moment; arriving, the soldier idles.

#include "ai/FSMState.h"
#include "level/SceneData.h"

class NewMoveState : public FSMState {
 public:
  explicit NewMoveState(Enemy* owner);
  void DoBeforeEntering() override;
  void DoBeforeLeaving() override;
  void Reason() override;
  void Act() override {}

  // Gives up the point held before this walk.
  void SetFlag();

  engine::Vector3 aimPoint{0, 0, 0};
  const SceneData* sceneData = nullptr;  // the segment fought in, looked up on entry

  static constexpr float kArriveRemaining = 1.0f;
  static constexpr float kArriveDistance = 2.0f;
  static constexpr float kRunFade = 0.2f;
};
