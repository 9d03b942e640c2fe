#pragma once
// Runs the mode of play and keeps the wave and kill counters of the level.
// Placeholder: the counters the level set-up and the HUD queries read exist; the wave flow
// (Init, wave ends, win and loss) comes with the game mode.

#include "engine/core/Component.h"

class ModeStateManager : public engine::Component {
 public:
  const char* TypeName() const override { return "ModeStateManager"; }
  // Ahead of the spawner and the supply manager: a wave ends before the next one spawns.
  int ExecutionOrder() const override { return -30; }

  int waveNum = 0;         // index of the current wave in GameLevel.wave
  int waveMaxNum = 0;      // waves of the level
  int killNum = 0;         // enemies killed (or escaped) since the level started
  int killMaxNum = 0;      // enemies that must die, summed over the waves spawned so far
  int resetNum = 0;        // how many may still live when the current wave counts as over
  int realWaveNum = 0;     // index of the current scene segment
  int realWaveMaxNum = 0;  // scene segments of the level
  bool isBoss = false;     // the boss wave is pending or running

  // Starts the wave flow of the level set up last. Placeholder: nothing runs yet.
  void Init();
  int GetWaveNum() const { return waveNum; }
};
