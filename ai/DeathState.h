#pragma once
// The last state of every enemy. The stand-still (new-AI) snipers and rocket men are swapped
// for a ragdoll thrown towards the player. A soldier is set upright on its feet (keeping its heading)
// and plays one of its falls; one shot down in the air sinks to the ground as it falls.
// Bosses are set upright and play their fall. A killed jeep gunner vanishes and the level's
// jeep bursts with a blast; other vehicles do nothing here (armed vehicles show their wrecks
// themselves), and a transport shot on its way leaves its run by coming here.

#include "ai/FSMState.h"

class DeathState : public FSMState {
 public:
  explicit DeathState(Enemy* owner);
  void DoBeforeEntering() override;
  void Reason() override {}
  void Act() override;

  engine::Vector3 pos{0, 0, 0};
  bool isFly = false;

  static constexpr float kFlyHeight = 0.2f;  // a soldier higher than this was shot in the air
  static constexpr float kSinkRate = 5.0f;

 private:
  void Level();
  void BurstJeep();
};
