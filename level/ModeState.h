#pragma once
// A mode of play: starts the level's waves, decides when a wave is over and ends the level.

#include <cstdint>

enum class E_ModeStateType : std::int32_t { Game = 0, Tutorial = 1 };

class ModeState {
 public:
  virtual ~ModeState() = default;
  virtual void Init() = 0;
  virtual bool IsWaveOver() = 0;
  virtual void WaveEnd() = 0;
  virtual void EndGame() = 0;
  virtual void LoseGame() = 0;
};
