#pragma once
// The flying boss moves straight through the air to a random point of its spawn record
// (another than the last when it can find one in ten draws) and idles there. Its last step
// lands on the point instead of passing it, so long frames never make it swing about it.

#include "ai/FSMState.h"
#include "level/SceneData.h"

class PointMoveInSkyState : public FSMState {
 public:
  explicit PointMoveInSkyState(Enemy* owner);
  void DoBeforeEntering() override;
  void Reason() override;
  void Act() override {}

  void UpdatePosition();

  engine::Vector3 aimPoint{0, 0, 0};
  const SceneData* sceneData = nullptr;  // the segment fought in, looked up on entry
  float speed = 0;
  int preRd = -1;  // kept across entries and lives

  static constexpr int kMaxDraws = 10;
  static constexpr float kArriveDistance = 1.0f;
};
