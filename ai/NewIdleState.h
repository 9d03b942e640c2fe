#pragma once
// A common-AI soldier waits at his attack point, facing the player, crouched behind cover
// or standing. The first wait of a life is the AI record's first wait; later waits follow
// the record's type (hold: the later wait; mobile and flanker alternate between attacking
// and moving on). Waits do not count while the player is dead or the fight has not started,
// nor in the tutorial before its first kill.

#include "ai/FSMState.h"
#include "level/SceneData.h"

class NewIdleState : public FSMState {
 public:
  explicit NewIdleState(Enemy* owner);
  void DoBeforeEntering() override;
  void DoBeforeLeaving() override;
  void Reason() override {}
  void Act() override;

  float idleTime = 0;
  float standbyTime1 = 0;
  float standbyTime2 = 0;
  float standbyTime3 = 0;
  float aimTime = 0;                     // kept across entries for AI types other than 1 to 3
  const SceneData* sceneData = nullptr;  // the segment fought in, looked up on entry

  static constexpr float kPoseFade = 0.05f;
};
