// The outpost binary's options: what each takes and what it refuses, with the message.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

namespace {

// Feeds short argument lists to app::ParseOptions and checks either the parsed options or the
// error text, which is empty on success. Parse puts "outpost" in front, because argv[0] holds the
// program's name, so a test lists only what a player would type.
app::ParseResult Parse(std::initializer_list<const char*> args) {
  std::vector<const char*> argv{"outpost"};
  argv.insert(argv.end(), args);
  return app::ParseOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(Options, LevelTakesALevelOfTheGamesRange) {
  const app::ParseResult ok = Parse({"--headless", "--level", "57", "--frames", "10"});
  ASSERT_TRUE(ok.error.empty()) << ok.error;
  EXPECT_EQ(ok.options.level, 57);
  // The top of the accepted range must come out as kLastLevel, while 10000, one higher, is refused
  // below.
  EXPECT_EQ(Parse({"--level", "9999"}).options.level, app::kLastLevel);
  EXPECT_FALSE(Parse({}).options.level.has_value());
  // The list covers both ends of a 32-bit int and a number beyond them, so overflow must end in
  // the same message; "5x" must fail although it starts with a digit.
  for (const char* bad : {"0", "-3", "-2147483648", "10000", "2147483647", "99999999999", "x", "5x", ""})
    EXPECT_NE(Parse({"--level", bad}).error.find("--level needs a level from 1 to 9999"), std::string::npos) << bad;
  EXPECT_FALSE(Parse({"--level"}).error.empty());
}

TEST(Options, RefusesWhatCannotWorkWithAClearMessage) {
  struct Case {
    std::vector<const char*> args;
    const char* message;
  } cases[] = {
      {{"--frames", "--save-dir", "/tmp/x"}, "--frames needs a value, not the option '--save-dir'"},
      {{"--save-dir", "--headless"}, "--save-dir needs a value, not the option '--headless'"},
      {{"--screenshot", "--frames", "3"}, "--screenshot needs a value, not the option '--frames'"},
      {{"--headless", "--screenshot", "a.png"}, "--screenshot needs a window; it cannot be used with --headless"},
      {{"--screenshot", "a.png", "--headless"}, "--screenshot needs a window; it cannot be used with --headless"},
      {{"--frames", "-1"}, "--frames needs a whole number of frames, not '-1'"},
      {{"--loud"}, "unknown option '--loud'"},
  };
  for (const Case& c : cases) {
    // Built by hand because Parse takes an initializer_list and a case holds a vector.
    std::vector<const char*> argv{"outpost"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    // The whole message is compared, so a reworded error needs the same change in the table.
    EXPECT_EQ(app::ParseOptions(static_cast<int>(argv.size()), argv.data()).error, c.message) << c.message;
  }
  // A value that merely starts with one dash is a value.
  EXPECT_EQ(Parse({"--save-dir", "-odd-name"}).options.saveDir, "-odd-name");
}

TEST(Options, SwitchesOfTheDesktopGame) {
  const app::Options o = Parse({"--mute", "--fill", "--fullscreen", "--verbose", "--version"}).options;
  EXPECT_TRUE(o.mute && o.fill && o.fullscreen && o.verbose && o.version);
  const app::Options none = Parse({}).options;
  EXPECT_FALSE(none.mute || none.fill || none.fullscreen || none.verbose || none.version);
}

}  // namespace
