#pragma once
// The autoplay as the outpost binary runs it: the runs asked for (one skill or all three),
// the progress bar, the recording, the report with its plots, and replays.

#include <optional>
#include <string>
#include <vector>

#include "autoplay/Campaign.h"

namespace autoplay {

struct AutoplayRequest {
  CampaignConfig campaign;  // levels, seed; the skill is taken from `skills`
  std::vector<Skill> skills{Skill::Average};
  std::optional<std::string> reportDir;
  std::optional<std::string> recordPath;  // one skill only
  bool progress = false;                  // draw the progress bar (stdout is a terminal)
};

// Exit codes: 0 done, 1 a file could not be written or the game reported data errors.
int RunAutoplay(const AutoplayRequest& request);
// 0 when the replay matches every checksum, 1 when it differs (the frame is printed) or the
// file cannot be read.
int RunReplay(const std::string& path, bool verbose);

// Runs the plotting script on a report folder; the line to print about the plots.
std::string MakePlots(const std::string& reportDir);

}  // namespace autoplay
