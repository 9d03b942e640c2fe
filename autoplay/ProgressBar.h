#pragma once
// One line on the terminal while the autoplay runs, redrawn in place: levels done of those
// planned, wins, simulated minutes and the speed-up over real time. Silent when the output
// is not a terminal, so logs and files never carry it.

#include <chrono>
#include <cstdio>
#include <string>

namespace autoplay {

class ProgressBar {
 public:
  // `enabled`: draw at all (the caller checks that stdout is a terminal).
  explicit ProgressBar(bool enabled, std::FILE* out = stdout);
  ~ProgressBar();

  // `done` of `planned` levels, `wins`, `simulatedSeconds` so far; `label` names the run.
  void Show(const std::string& label, int done, int planned, int wins, double simulatedSeconds);
  // Ends the line.
  void Finish();
  double WallSeconds() const;

  // The text of the line, for any wall time (so it can be checked without a clock).
  static std::string Line(const std::string& label, int done, int planned, int wins, double simulatedSeconds,
                          double wallSeconds, int width = 24);

 private:
  bool enabled_;
  std::FILE* out_;
  bool drawn_ = false;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace autoplay
