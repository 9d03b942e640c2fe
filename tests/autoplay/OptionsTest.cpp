// The autoplay's command-line options.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

namespace autoplay {
namespace {

// ParseOptions takes its arguments in the form main receives them, so the program name goes in
// front and the cases list only the options that matter. The vector is passed by value, so the
// insert does not alter the caller's table.
app::ParseResult Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "outpost");
  return app::ParseOptions(static_cast<int>(args.size()), args.data());
}

TEST(AutoplayOptions, LevelsTakeARangeOrOneLevel) {
  struct Case {
    const char* value;
    // A single number sets both ends, so "7" gives 7 and 7. "1-9999" is kept as typed: parsing
    // does not clamp the end to 90, the default last level.
    int first, last;
  } cases[] = {{"1-90", 1, 90}, {"7", 7, 7}, {"3-3", 3, 3}, {"1-9999", 1, 9999}};
  for (const Case& c : cases) {
    const app::ParseResult r = Parse({"--autoplay", "--levels", c.value});
    EXPECT_EQ(r.error, "") << c.value;
    EXPECT_EQ(r.options.levelsFirst, c.first) << c.value;
    EXPECT_EQ(r.options.levelsLast, c.last) << c.value;
  }
  const app::ParseResult byDefault = Parse({"--autoplay"});
  EXPECT_EQ(byDefault.options.levelsFirst, 1);
  EXPECT_EQ(byDefault.options.levelsLast, 90);
  EXPECT_EQ(byDefault.options.skill, "average");
}

TEST(AutoplayOptions, WrongValuesAndCombinationsSayWhy) {
  struct Case {
    std::vector<const char*> args;
    // A fragment of the message, not its full text, so the wording around it can change without
    // breaking the case.
    const char* says;
  } cases[] = {
      {{"--autoplay", "--levels", "5-2"}, "--levels needs A-B"},
      {{"--autoplay", "--levels", "0-3"}, "--levels needs A-B"},
      {{"--autoplay", "--levels", "1-"}, "--levels needs A-B"},
      {{"--autoplay", "--levels", "a-b"}, "--levels needs A-B"},
      {{"--autoplay", "--skill", "godlike"}, "--skill needs novice, average, expert or all"},
      {{"--report", "out"}, "--report needs --autoplay"},
      {{"--record", "r.txt"}, "--record needs --autoplay"},
      {{"--autoplay", "--replay", "r.txt"}, "cannot be used with --autoplay"},
      {{"--autoplay", "--skill", "all", "--record", "r.txt"}, "--record keeps one game"},
      {{"--autoplay", "--screenshot", "a.png"}, "the autoplay runs headless"},
  };
  for (const Case& c : cases) {
    const app::ParseResult r = Parse(c.args);
    // An accepted command line leaves the error empty, and find then returns npos, so a wrong
    // value that slips through fails here as well.
    EXPECT_NE(r.error.find(c.says), std::string::npos) << c.args.back() << ": " << r.error;
  }
}

TEST(AutoplayOptions, AllSkillsAndAReplayParse) {
  EXPECT_EQ(Parse({"--autoplay", "--skill", "all", "--report", "dir"}).error, "");
  const app::ParseResult replay = Parse({"--replay", "game.txt"});
  EXPECT_EQ(replay.error, "");
  // An option that was not set compares as different from the file name instead of being
  // dereferenced.
  EXPECT_EQ(replay.options.replay.value_or(""), "game.txt");
}

}  // namespace
}  // namespace autoplay
