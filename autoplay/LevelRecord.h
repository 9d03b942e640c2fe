#pragma once
// What one level played by the autoplay came to, and what a whole run came to.

#include <cstdint>
#include <string>
#include <vector>

#include "autoplay/Tape.h"

namespace autoplay {

enum class LevelResult { Won, Lost, TimedOut };
const char* ResultName(LevelResult r);

struct LevelRecord {
  std::string skill;
  int level = 0;
  LevelResult result = LevelResult::Lost;
  long long frames = 0;  // from the tap on play to the level's end (dialogs included)
  int shots = 0, hits = 0, headShots = 0;
  int damageTaken = 0;  // health lost, summed over every hit
  int deaths = 0, revives = 0;
  int coinsEarned = 0;  // coins gained from the tap on play until back at the start menu
  int coinsSpent = 0;   // coins spent in the shop just before the level
  int gun = 0, role = 0;
  int covers = 0;  // times the bot ducked to save its health
  float Seconds() const { return static_cast<float>(frames) / 60.0f; }
};

struct RunResult {
  std::string skill;
  std::uint64_t seed = 1;
  std::vector<LevelRecord> levels;
  long long frames = 0;  // every frame stepped, menus and loading included
  int videosShown = 0, videosGranted = 0;
  int dataErrors = 0;
  // The world checksum every 60 frames: each one folds into the trail; the list of them is
  // kept only while a tape records (a whole campaign would otherwise pile them up).
  std::vector<TapeCheck> checks;
  TapeCheck lastCheck;
  long long checkCount = 0;
  void AddCheck(const TapeCheck& check, bool keep);
  // One checksum over the whole run (the trail of checks).
  std::uint64_t Checksum() const { return trail_; }
  int Wins() const;

 private:
  std::uint64_t trail_ = 1469598103934665603ull;
};

}  // namespace autoplay
