/*
 * Names level results and sums up a run: wins are counted afresh from the levels, while checks
 * fold into a running hash.
 */
#include "autoplay/LevelRecord.h"

namespace autoplay {

const char* ResultName(LevelResult r) {
  switch (r) {
    case LevelResult::Won:
      return "won";
    case LevelResult::TimedOut:
      return "timeout";
    case LevelResult::Lost:
      break;
  }
  return "lost";
}

void RunResult::AddCheck(const TapeCheck& check, bool keep) {
  // The shifted old trail goes in too, so the order of the checks counts.
  trail_ ^= check.hash + 0x9e3779b97f4a7c15ull + (trail_ << 6) + (trail_ >> 2);
  trail_ *= 1099511628211ull;
  lastCheck = check;
  ++checkCount;
  if (keep) checks.push_back(check);
}

int RunResult::Wins() const {
  int n = 0;
  for (const LevelRecord& l : levels) n += l.result == LevelResult::Won ? 1 : 0;
  return n;
}

}  // namespace autoplay
