#pragma once
// The one mode of play: the level's waves one after another, segment changes, the boss wave
// held back for the supply dialog, and the win or the loss.

#include "level/ModeState.h"

class GameManager;
class ModeStateManager;

class GameMode : public ModeState {
 public:
  explicit GameMode(ModeStateManager* owner) : manager(owner) {}

  void Init() override;
  bool IsWaveOver() override;
  void WaveEnd() override;
  void EndGame() override;
  void LoseGame() override;

  void GenEnemy();
  void HideCollsion();
  // How many enemies may still live when the current wave counts as over.
  int GetRemain() const;
  // Back into the fight after a revive; the counters carry on.
  void ReStart();

  ModeStateManager* manager;
  int level = 0;
  int sceneId = 0;  // segment of the current wave
  bool isOver = false;

 private:
  static GameManager* Game();
  int SceneIdOf(int wave) const;
  void SendLevelEvent(const char* kind) const;
};
