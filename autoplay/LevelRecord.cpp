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

std::uint64_t RunResult::Checksum() const {
  std::uint64_t h = 1469598103934665603ull;
  for (const TapeCheck& c : checks) {
    h ^= c.hash + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h *= 1099511628211ull;
  }
  return h;
}

int RunResult::Wins() const {
  int n = 0;
  for (const LevelRecord& l : levels) n += l.result == LevelResult::Won ? 1 : 0;
  return n;
}

}  // namespace autoplay
