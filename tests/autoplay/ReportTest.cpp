// The report's files from runs made up for the purpose: the rows, the hardest and easiest
// levels, the levels no skill won, and the progress line.

#include <gtest/gtest.h>

#include "autoplay/ProgressBar.h"
#include "autoplay/Report.h"

#include <algorithm>

namespace autoplay {
namespace {

// Fills in a row whose counts are the same for each level, so the expected text can be written by
// hand. Time is given in seconds and stored as frames at 60 a second: 90 becomes 5400, which the
// CSV prints as 90.00 again.
LevelRecord Level(const char* skill, int level, LevelResult result, int seconds, int deaths = 0, int damage = 0) {
  LevelRecord r;
  r.skill = skill;
  r.level = level;
  r.result = result;
  r.frames = seconds * 60LL;
  r.deaths = deaths;
  r.damageTaken = damage;
  r.shots = 10;
  r.hits = 4;
  r.headShots = 1;
  // Only a win pays, which is why the lost row checked in the CSV has 0 coins earned.
  r.coinsEarned = result == LevelResult::Won ? 100 : 0;
  r.gun = 101;
  r.role = 1;
  return r;
}

// The run's frame count is a fixed 6000 and not the sum of its levels, so do not derive expected
// times from it.
RunResult MakeRun(const char* skill, std::vector<LevelRecord> levels) {
  RunResult run;
  run.skill = skill;
  run.levels = std::move(levels);
  run.frames = 6000;
  return run;
}

class Report : public ::testing::Test {
 protected:
  // Level 2 only the expert wins; level 3 nobody; level 1 everyone, quickly.
  std::vector<RunResult> runs{
      MakeRun("novice", {Level("novice", 1, LevelResult::Won, 30), Level("novice", 2, LevelResult::Lost, 90, 1, 500),
                         Level("novice", 3, LevelResult::Lost, 120, 2, 900)}),
      MakeRun("expert", {Level("expert", 1, LevelResult::Won, 20), Level("expert", 2, LevelResult::Won, 60, 0, 100),
                         Level("expert", 3, LevelResult::TimedOut, 900, 0, 300)})};
  ReportFacts facts{"abc", 1, 3};
};

TEST_F(Report, LevelsCsvHasOneRowPerLevelPlayed) {
  const std::string csv = LevelsCsv(runs);
  // Compares the header exactly up to the first newline, so adding, renaming or moving a column
  // fails here.
  EXPECT_EQ(csv.substr(0, csv.find('\n')),
            "skill,level,result,seconds,shots,hits,head_shots,damage_taken,deaths,revives,coins_earned,coins_spent,gun,"
            "role,covers");
  // The newline in front ties the match to the start of a row, and the one at the end proves that
  // no column follows covers.
  EXPECT_NE(csv.find("\nnovice,2,lost,90.00,10,4,1,500,1,0,0,0,101,1,0\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find("\nexpert,3,timeout,900.00,"), std::string::npos);
  // One header and two runs of three levels make 7 lines, so the last row has to end in a newline
  // too.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 7);
}

TEST_F(Report, TheMarkdownNamesTheHardestTheEasiestAndTheLevelsNoSkillWon) {
  const std::string md = ReportMarkdown(runs, facts);
  // Heading and first bullet are searched as one string, so the level has to rank first and not
  // merely be listed. Level 3 has no win, level 1 is won by both skills in the shortest times.
  const size_t hardest = md.find("## Hardest levels\n\n- level 3:");
  const size_t easiest = md.find("## Easiest levels\n\n- level 1:");
  EXPECT_NE(hardest, std::string::npos) << md;
  EXPECT_NE(easiest, std::string::npos) << md;
  const size_t none = md.find("## Levels no skill won\n\n");
  ASSERT_NE(none, std::string::npos);
  // 24 is the length of the heading with its two newlines. Comparing all the text behind it also
  // proves that this section is the last one and names no other level.
  EXPECT_EQ(md.substr(none + 24), "- level 3\n") << "level 2 was won by the expert";
  EXPECT_NE(md.find("| novice | 3 | 1 | 33.3% |"), std::string::npos) << md;
}

TEST_F(Report, WhenEveryLevelIsWonTheReportSaysSo) {
  // The fixture's runs cannot be used here, since nobody wins their level 3.
  const std::vector<RunResult> allWon{MakeRun("average", {Level("average", 4, LevelResult::Won, 30)})};
  EXPECT_NE(ReportMarkdown(allWon, facts).find("None: every level was won"), std::string::npos);
}

TEST_F(Report, TheSummaryCarriesNoWallClock) {
  const std::string json = SummaryJson(runs, facts);
  // One win in three levels, rounded to four decimals.
  EXPECT_NE(json.find("\"skill\": \"novice\", \"seed\": 1, \"levels_played\": 3, \"wins\": 1, \"win_rate\": 0.3333"),
            std::string::npos)
      << json;
  EXPECT_EQ(json.find("wall"), std::string::npos);
  // Real time differs from run to run, so it goes into a separate text and the summary stays
  // comparable between runs with the same seed. Here 4000 simulated seconds in 2 real ones give a
  // speed-up of 2000.
  const std::string speed = SpeedJson({2.0, 4000.0, 5000, {100, 120}, {60, 61}});
  EXPECT_NE(speed.find("\"speed_up\": 2000.0"), std::string::npos) << speed;
  EXPECT_NE(speed.find("\"resident_kb_by_level\": [100, 120]"), std::string::npos) << speed;
  EXPECT_NE(speed.find("\"heap_kb_by_level\": [60, 61]"), std::string::npos) << speed;
}

TEST(ProgressLine, ShowsLevelsWinsSimulatedMinutesAndTheSpeedUp) {
  // Half of the levels fill 5 of the 10 cells, 3000 simulated seconds are 50.0 minutes, and 3000 /
  // 1.5 gives 2000x.
  EXPECT_EQ(ProgressBar::Line("expert", 45, 90, 40, 3000, 1.5, 10),
            "expert [#####.....] 45/90 levels, 40 won, 50.0 min simulated, 2000x real time");
  // No levels and no elapsed time would both be divisors of zero, and have to come out as an empty
  // bar and 0x.
  EXPECT_EQ(ProgressBar::Line("novice", 0, 0, 0, 0, 0, 4),
            "novice [....] 0/0 levels, 0 won, 0.0 min simulated, 0x real time");
}

}  // namespace
}  // namespace autoplay
