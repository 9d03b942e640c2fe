/*
 * Runs the bot's campaigns or a replay from start to exit code, printing results to stdout and
 * failures to stderr. RunAutoplay plays one Campaign per skill, gathers the results and memory
 * samples, and only then writes the report and has MakePlots draw from it. RunReplay loads a tape
 * and lets a Campaign compare checksums against it. Both hand the stop signal's flag to the
 * campaign, which reads it between frames.
 */
#include "autoplay/AutoplayMain.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <filesystem>

#include "app/ContentFingerprint.h"
#include "app/StopSignal.h"
#include "autoplay/ProgressBar.h"
#include "autoplay/Report.h"
#include "engine/resources/ResourcePath.h"

namespace autoplay {
namespace {

// The plotting script: beside the content in a source tree.
std::filesystem::path PlotScript() {
  return engine::DefaultResourceRoot().parent_path() / "tools/autoplay/plot_report.py";
}

}  // namespace

// Blocks until the script ends. Failures come back only as text, so missing plots do not change
// the exit code of RunAutoplay.
std::string MakePlots(const std::string& reportDir) {
  const std::filesystem::path script = PlotScript();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(script, ec)) return "plots skipped: " + script.string() + " is not there";
  // Started without a shell, so no folder name can turn into a command.
  const pid_t child = ::fork();
  if (child < 0) return "plots skipped: cannot start python3";
  // The child leaves through _exit when execvp fails, so it neither runs the parent's exit
  // handlers nor flushes a copy of its buffered output.
  if (child == 0) {
    const std::string s = script.string();
    // Debian's own interpreter first: its python3-matplotlib is the one scripts/deps.sh
    // installs, and a python3 earlier on PATH (a virtual environment) may not have it.
    const char* python = ::access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
    const char* argv[] = {python, s.c_str(), reportDir.c_str(), nullptr};
    ::execvp(python, const_cast<char* const*>(argv));
    ::_exit(127);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) < 0 || !WIFEXITED(status)) return "plots skipped: the plotting script failed";
  // 127 is the child's own status for a failed execvp; the other codes come from the script.
  switch (WEXITSTATUS(status)) {
    case 0:
      return "plots written to " + reportDir;
    case 3:
      return "plots skipped: matplotlib is not installed (scripts/deps.sh installs python3-matplotlib)";
    case 127:
      return "plots skipped: python3 is not installed";
    default:
      return "plots skipped: the plotting script failed";
  }
}

int RunAutoplay(const AutoplayRequest& request) {
  const std::string content = app::ContentFingerprint(engine::DefaultResourceRoot());
  ProgressBar bar(request.progress);
  std::vector<RunResult> runs;
  double simulated = 0;
  int dataErrors = 0;
  std::vector<long> residentByLevel, heapByLevel;
  for (Skill skill : request.skills) {
    CampaignConfig config = request.campaign;
    config.skill = skill;
    Campaign campaign(config);
    const std::string label = TraitsOf(skill).name;
    size_t levelsSeen = 0;
    // Campaign calls this at intervals as well as at the end of a level, so memory is sampled only
    // when the list of levels has grown. levelsSeen starts again for each skill, while the two
    // sample lists run on across skills.
    campaign.onProgress = [&](const RunResult& r, int levels) {
      if (r.levels.size() > levelsSeen) {
        levelsSeen = r.levels.size();
        residentByLevel.push_back(ResidentKb());
        heapByLevel.push_back(HeapInUseKb());
      }
      bar.Show(label, static_cast<int>(r.levels.size()), levels, r.Wins(),
               simulated + static_cast<double>(r.frames) / 60.0);
    };
    campaign.stopRequested = [] { return app::StopRequested(); };
    Tape tape;
    runs.push_back(campaign.Play(request.recordPath ? &tape : nullptr));
    bar.Finish();
    const RunResult& run = runs.back();
    // Kept in seconds at 60 frames each: 7200 frames add 120, which the line below prints as 2.0
    // minutes.
    simulated += static_cast<double>(run.frames) / 60.0;
    dataErrors += run.dataErrors;
    std::printf("autoplay %s: won %d of %d levels in %.1f simulated minutes (checksum %016" PRIx64 ")\n", label.c_str(),
                run.Wins(), static_cast<int>(run.levels.size()), static_cast<double>(run.frames) / 3600.0,
                run.Checksum());
    // Saved before the stop check, so an interrupted run still leaves its tape. A failed save
    // returns at once, without a report.
    if (request.recordPath) {
      std::string error;
      if (!tape.Save(*request.recordPath, error)) {
        std::fprintf(stderr, "outpost: %s\n", error.c_str());
        return 1;
      }
      std::printf("autoplay: recorded %lld frames to %s\n", tape.frames, request.recordPath->c_str());
    }
    // A stop skips the remaining skills, but the summary and report still cover what was played.
    if (app::StopRequested()) break;
  }
  const double wall = bar.WallSeconds();
  std::printf("autoplay: %.1f simulated minutes in %.1f s, %.0fx real time, peak memory %ld kB\n", simulated / 60.0,
              wall, wall > 0 ? simulated / wall : 0.0, PeakResidentKb());
  if (request.reportDir) {
    std::string error;
    const ReportFacts facts{content, request.campaign.firstLevel, request.campaign.lastLevel};
    if (!WriteReport(*request.reportDir, runs, facts,
                     SpeedFigures{wall, simulated, PeakResidentKb(), residentByLevel, heapByLevel}, error)) {
      std::fprintf(stderr, "outpost: %s\n", error.c_str());
      return 1;
    }
    std::printf("autoplay: report written to %s; %s\n", request.reportDir->c_str(),
                MakePlots(*request.reportDir).c_str());
  }
  // Tested last, so the report is there to read even when the run exits with 1.
  if (dataErrors > 0) {
    std::fprintf(stderr, "outpost: %d data error(s) during the autoplay\n", dataErrors);
    return 1;
  }
  return 0;
}

int RunReplay(const std::string& path, bool verbose) {
  std::string error;
  const std::optional<Tape> tape = Tape::Load(path, error);
  if (!tape) {
    std::fprintf(stderr, "outpost: %s\n", error.c_str());
    return 1;
  }
  const std::string content = app::ContentFingerprint(engine::DefaultResourceRoot());
  // Different content only warns; the checksums decide whether the replay matches.
  if (tape->content != content)
    std::fprintf(stderr, "outpost: the replay was recorded on content %s, this build has %s; it may differ\n",
                 tape->content.c_str(), content.c_str());
  // Only verbose matters here: Replay takes the seed, the levels and the skill from the tape.
  CampaignConfig config;
  config.verbose = verbose;
  Campaign campaign(config);
  campaign.stopRequested = [] { return app::StopRequested(); };
  ReplayVerdict verdict;
  const RunResult run = campaign.Replay(*tape, verdict);
  // Checksums are kCheckEvery frames apart, so the games parted somewhere after the previous check
  // and no later than verdict.frame.
  if (!verdict.exact) {
    std::printf("replay: differs at frame %lld (checksum %016" PRIx64 ", recorded %016" PRIx64
                "); it matched up to frame %lld\n",
                verdict.frame, verdict.actual, verdict.expected, verdict.frame - kCheckEvery);
    return 1;
  }
  std::printf("replay: %lld frames replayed exactly (%zu checksums)\n", run.frames, tape->checks.size());
  return 0;
}

}  // namespace autoplay
