/*
 * Turns finished runs into four texts and writes them to one folder. The CSV and the JSON summary
 * walk the runs in the order given, while the Markdown report regroups the same records by level
 * and ranks them from hardest to easiest. WriteReport builds all the texts before it opens the
 * first file, then stops at the first failure. The memory functions stand apart: the speed text
 * prints only the figures it is handed.
 */
#include "autoplay/Report.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <map>
#include <sstream>

namespace autoplay {
namespace {

// Fixed digits keep the columns alike: 2.0 / 3 with 4 digits gives 0.6667.
std::string Fixed(double v, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", digits, v);
  return text;
}

std::string Hex(std::uint64_t v) {
  char text[20];
  // Zero-padded to 16 digits, so checksums are equally long; the buffer has room for them and the
  // terminator.
  std::snprintf(text, sizeof text, "%016" PRIx64, v);
  return text;
}

// What the runs say about one level, over every skill that played it.
struct LevelView {
  int level = 0;
  // Counts records, not runs: a level played once by each of three skills has 3 plays.
  int plays = 0, wins = 0;
  // Divided by plays only when printed, so the ranking compares totals.
  double seconds = 0;  // summed
  int damage = 0, deaths = 0;
  std::vector<std::string> wonBy;
};

std::map<int, LevelView> ByLevel(const std::vector<RunResult>& runs) {
  std::map<int, LevelView> levels;
  for (const RunResult& run : runs)
    for (const LevelRecord& r : run.levels) {
      // The first record of a level creates its zeroed entry here; later ones add to it.
      LevelView& v = levels[r.level];
      v.level = r.level;
      ++v.plays;
      v.seconds += r.Seconds();
      v.damage += r.damageTaken;
      v.deaths += r.deaths;
      if (r.result == LevelResult::Won) {
        ++v.wins;
        v.wonBy.push_back(r.skill);
      }
    }
  return levels;
}

// Hardest first: the fewest wins for the plays, then the most deaths, then the most damage,
// then the longest; the level number breaks the last ties so the order never depends on luck.
bool Harder(const LevelView& a, const LevelView& b) {
  // The guard avoids a division by zero. A level won once in 4 plays (0.25) ranks as harder than
  // one won once in 2 (0.5).
  const double ra = a.plays ? static_cast<double>(a.wins) / a.plays : 0;
  const double rb = b.plays ? static_cast<double>(b.wins) / b.plays : 0;
  // Comparing doubles exactly is sound here: equal ratios such as 1/2 and 2/4 divide to the same
  // value.
  if (ra != rb) return ra < rb;
  if (a.deaths != b.deaths) return a.deaths > b.deaths;
  if (a.damage != b.damage) return a.damage > b.damage;
  if (a.seconds != b.seconds) return a.seconds > b.seconds;
  // Level numbers are unique in the map, so no two entries tie and std::sort, which is not stable,
  // still gives one fixed order.
  return a.level < b.level;
}

}  // namespace

std::string LevelsCsv(const std::vector<RunResult>& runs) {
  std::string out =
      "skill,level,result,seconds,shots,hits,head_shots,damage_taken,deaths,revives,coins_earned,coins_spent,gun,role,"
      "covers\n";
  for (const RunResult& run : runs)
    for (const LevelRecord& r : run.levels) {
      // The fields must stay in the order of the header above; a new column has to be added in
      // both places.
      out += r.skill + ',' + std::to_string(r.level) + ',' + ResultName(r.result) + ',' + Fixed(r.Seconds(), 2) + ',' +
             std::to_string(r.shots) + ',' + std::to_string(r.hits) + ',' + std::to_string(r.headShots) + ',' +
             std::to_string(r.damageTaken) + ',' + std::to_string(r.deaths) + ',' + std::to_string(r.revives) + ',' +
             std::to_string(r.coinsEarned) + ',' + std::to_string(r.coinsSpent) + ',' + std::to_string(r.gun) + ',' +
             std::to_string(r.role) + ',' + std::to_string(r.covers) + '\n';
    }
  return out;
}

std::string SummaryJson(const std::vector<RunResult>& runs, const ReportFacts& facts) {
  std::ostringstream o;
  o << "{\n  \"content\": \"" << facts.content << "\",\n  \"levels\": [" << facts.firstLevel << ", " << facts.lastLevel
    << "],\n  \"runs\": [";
  for (size_t i = 0; i < runs.size(); ++i) {
    const RunResult& run = runs[i];
    const int played = static_cast<int>(run.levels.size());
    // Sums only the levels' own time; the simulated seconds below come from the run's frames,
    // which include menus and loading.
    double seconds = 0;
    int coins = 0, spent = 0, shots = 0, hits = 0, heads = 0, deaths = 0, revives = 0;
    for (const LevelRecord& r : run.levels) {
      seconds += r.Seconds();
      coins += r.coinsEarned;
      spent += r.coinsSpent;
      shots += r.shots;
      hits += r.hits;
      heads += r.headShots;
      deaths += r.deaths;
      revives += r.revives;
    }
    // The comma goes before each record but the first, so the array has no trailing comma. The
    // checksum is written as a quoted string because many JSON readers hold numbers as doubles,
    // which lose digits above 2^53.
    o << (i ? "," : "") << "\n    {\"skill\": \"" << run.skill << "\", \"seed\": " << run.seed
      << ", \"levels_played\": " << played << ", \"wins\": " << run.Wins()
      << ", \"win_rate\": " << Fixed(played ? static_cast<double>(run.Wins()) / played : 0, 4)
      << ", \"level_seconds\": " << Fixed(seconds, 2)
      << ", \"simulated_seconds\": " << Fixed(static_cast<double>(run.frames) / 60.0, 2)
      << ", \"frames\": " << run.frames << ", \"shots\": " << shots << ", \"hits\": " << hits
      << ", \"head_shots\": " << heads << ", \"deaths\": " << deaths << ", \"revives\": " << revives
      << ", \"coins_earned\": " << coins << ", \"coins_spent\": " << spent << ", \"videos_shown\": " << run.videosShown
      << ", \"videos_granted\": " << run.videosGranted << ", \"data_errors\": " << run.dataErrors
      << ", \"checksum\": \"" << Hex(run.Checksum()) << "\"}";
  }
  o << "\n  ]\n}\n";
  return o.str();
}

std::string ReportMarkdown(const std::vector<RunResult>& runs, const ReportFacts& facts) {
  std::ostringstream o;
  o << "# Autoplay report\n\nLevels " << facts.firstLevel << " to " << facts.lastLevel << ", content " << facts.content
    << ".\n\n| skill | played | won | win rate | simulated minutes |\n|---|---|---|---|---|\n";
  for (const RunResult& run : runs) {
    const int played = static_cast<int>(run.levels.size());
    // A run without levels shows 0.0% instead of dividing by zero. Minutes are frames over 3600,
    // at 60 frames a second: 5400 frames give 1.5.
    o << "| " << run.skill << " | " << played << " | " << run.Wins() << " | "
      << Fixed(played ? 100.0 * run.Wins() / played : 0, 1) << "% | "
      << Fixed(static_cast<double>(run.frames) / 3600.0, 1) << " |\n";
  }
  std::map<int, LevelView> levels = ByLevel(runs);
  std::vector<LevelView> order;
  for (const auto& [level, view] : levels) order.push_back(view);
  std::sort(order.begin(), order.end(), Harder);
  // With fewer than ten levels the two lists below overlap: of seven levels, ranks 3 to 5 appear
  // in both.
  const size_t shown = std::min<size_t>(5, order.size());
  auto line = [&](const LevelView& v) {
    o << "- level " << v.level << ": won " << v.wins << " of " << v.plays << ", " << v.deaths << " death(s), "
      << v.damage << " damage taken, " << Fixed(v.plays ? v.seconds / v.plays : 0, 1) << " s on average\n";
  };
  o << "\n## Hardest levels\n\n";
  for (size_t i = 0; i < shown; ++i) line(order[i]);
  o << "\n## Easiest levels\n\n";
  // Walks back from the easiest. The index cannot wrap below zero, since shown is at most
  // order.size().
  for (size_t i = 0; i < shown; ++i) line(order[order.size() - 1 - i]);
  o << "\n## Levels no skill won\n\n";
  bool any = false;
  // Levels without a win have the lowest rate, so they come out hardest first here too.
  for (const LevelView& v : order)
    if (v.wins == 0) {
      o << "- level " << v.level << "\n";
      any = true;
    }
  if (!any) o << "None: every level was won by at least one skill.\n";
  return o.str();
}

namespace {
// Gives "12, 34" for 12 and 34, and nothing for an empty list, which leaves a valid empty JSON
// array between the caller's brackets.
std::string List(const std::vector<long>& values) {
  std::string list;
  for (size_t i = 0; i < values.size(); ++i) list += (i ? ", " : "") + std::to_string(values[i]);
  return list;
}
}  // namespace

std::string SpeedJson(const SpeedFigures& s) {
  // The speed-up is simulated over wall time: 600 s played in 20 s gives 30.0, and a wall time of
  // zero gives 0.0.
  return "{\"wall_seconds\": " + Fixed(s.wallSeconds, 3) + ", \"simulated_seconds\": " + Fixed(s.simulatedSeconds, 2) +
         ", \"speed_up\": " + Fixed(s.wallSeconds > 0 ? s.simulatedSeconds / s.wallSeconds : 0, 1) +
         ", \"peak_resident_kb\": " + std::to_string(s.peakResidentKb) + ", \"resident_kb_by_level\": [" +
         List(s.residentKbByLevel) + "], \"heap_kb_by_level\": [" + List(s.heapKbByLevel) + "]}\n";
}

bool WriteReport(const std::string& dir, const std::vector<RunResult>& runs, const ReportFacts& facts,
                 const SpeedFigures& speed, std::string& error) {
  std::error_code ec;
  // A folder that already exists is no error, and the error code form reports failure without
  // throwing.
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    error = "cannot make the folder " + dir + ": " + ec.message();
    return false;
  }
  const std::pair<const char*, std::string> files[] = {{"levels.csv", LevelsCsv(runs)},
                                                       {"summary.json", SummaryJson(runs, facts)},
                                                       {"report.md", ReportMarkdown(runs, facts)},
                                                       {"speed.json", SpeedJson(speed)}};
  for (const auto& [name, text] : files) {
    const std::filesystem::path path = std::filesystem::path(dir) / name;
    // Binary mode keeps line ends as written on every platform, and truncation drops the text of
    // an earlier report.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Pushes the buffered text out before the check; otherwise a full disk might only show in the
    // destructor, where nobody looks.
    out.flush();
    if (!out) {
      // Files written before this one stay in the folder.
      error = "cannot write " + path.string();
      return false;
    }
  }
  return true;
}

namespace {
// Finds the line that starts with the key and reads the number after it: strtol skips the blanks
// and stops at the unit, so "VmRSS:   1234 kB" gives 1234. A file that cannot be opened or a key
// not found gives 0.
long StatusKb(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const size_t n = std::string(key).size();
  while (std::getline(status, line))
    if (line.rfind(key, 0) == 0) return std::strtol(line.c_str() + n, nullptr, 10);
  return 0;
}
}  // namespace

long PeakResidentKb() { return StatusKb("VmHWM:"); }
long ResidentKb() { return StatusKb("VmRSS:"); }

long HeapInUseKb() {
#if defined(__GLIBC__)
  const struct mallinfo2 m = ::mallinfo2();
  // Large blocks that malloc maps on their own are not part of uordblks, so hblkhd is added; both
  // are in bytes.
  return static_cast<long>((m.uordblks + m.hblkhd) / 1024);
#else
  return 0;
#endif
}

}  // namespace autoplay
