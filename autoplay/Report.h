#pragma once
// The balance report of autoplay runs: levels.csv (one row per level played), summary.json
// and report.md. These three depend only on the build, the seed and the options, so the same
// run writes them byte for byte the same; the speed of the run goes to speed.json apart.

#include <string>
#include <vector>

#include "autoplay/LevelRecord.h"

namespace autoplay {

struct SpeedFigures {
  double wallSeconds = 0;
  double simulatedSeconds = 0;
  long peakResidentKb = 0;
  std::vector<long> residentKbByLevel;  // resident memory as each level ended, in play order
  std::vector<long> heapKbByLevel;      // of it, the heap blocks in use (the rest is free space kept)
};

struct ReportFacts {
  std::string content;  // fingerprint of the content played
  int firstLevel = 1, lastLevel = 1;
};

std::string LevelsCsv(const std::vector<RunResult>& runs);
std::string SummaryJson(const std::vector<RunResult>& runs, const ReportFacts& facts);
std::string ReportMarkdown(const std::vector<RunResult>& runs, const ReportFacts& facts);
std::string SpeedJson(const SpeedFigures& speed);

// Writes the files into `dir` (made if missing); false with `error` when one cannot be written.
bool WriteReport(const std::string& dir, const std::vector<RunResult>& runs, const ReportFacts& facts,
                 const SpeedFigures& speed, std::string& error);

// Peak and current resident memory of this process in kB (0 when unknown).
long PeakResidentKb();
long ResidentKb();
// The heap blocks the program holds right now in kB, free space the allocator keeps left out
// (0 when the allocator cannot tell).
long HeapInUseKb();

}  // namespace autoplay
