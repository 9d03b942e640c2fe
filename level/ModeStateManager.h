#pragma once
// Runs the current mode of play and keeps the wave and kill counters of the level. Every
// frame it asks the mode whether the wave is over and, if so, ends it.

#include <map>
#include <memory>

#include "engine/core/Component.h"
#include "level/ModeState.h"

class ModeStateManager : public engine::Component {
 public:
  ModeStateManager();
  ~ModeStateManager() override;
  const char* TypeName() const override { return "ModeStateManager"; }
  // Ahead of the spawner and the supply manager: a wave ends before the next one spawns.
  int ExecutionOrder() const override { return -30; }
  void Awake() override;
  void Update() override;

  std::map<E_ModeStateType, std::unique_ptr<ModeState>> modeMap;
  ModeState* current = nullptr;
  int waveNum = 0;         // index of the current wave in GameLevel.wave
  int waveMaxNum = 0;      // waves of the level
  int killNum = 0;         // enemies killed (or escaped) since the level started
  int killMaxNum = 0;      // enemies that must die, summed over the waves spawned so far
  int resetNum = 0;        // how many may still live when the current wave counts as over
  int realWaveNum = 0;     // index of the current scene segment
  int realWaveMaxNum = 0;  // scene segments of the level
  bool isBoss = false;     // the boss wave is pending or running

  // Starts the wave flow of the level set up last.
  void Init();
  // The player died.
  void LoseGame();
  void AddKill();
  // The player quit: no mode runs until the next Init.
  void ResetNowMode() { current = nullptr; }
  int GetWaveNum() const { return waveNum; }
  // The supply dialog closed: in a boss level the held boss wave spawns now, once.
  void EndSupply();
  // The boss wave is held until the supply dialog closes.
  void HoldBossWave();

 private:
  void MakeModes();

  // Set while the boss wave waits for the dialog: a later dialog closing after the boss
  // wave began must not spawn it a second time.
  bool bossWaveHeld_ = false;
};
