#pragma once
// Spawns the enemies of the current wave at their times and points.
// Placeholder until the wave spawner is written.

#include "engine/core/Component.h"

class SpawnManager : public engine::Component {
 public:
  const char* TypeName() const override { return "SpawnManager"; }
  // After the mode manager has ended a wave, before the supply manager.
  int ExecutionOrder() const override { return -20; }
};
