// The replay file: written and read back exactly, and a damaged file refused with the line
// that is wrong.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "autoplay/Tape.h"

namespace autoplay {
namespace {

class TapeFile : public ::testing::Test {
 protected:
  // Removing a path that does not exist is no error, so a test that stopped before writing still
  // tears down cleanly.
  void TearDown() override { std::filesystem::remove(path); }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before Load opens the file. Opening it truncates, so each case replaces the one before.
  void Write(const std::string& text) { std::ofstream(path) << text; }
  // The process id keeps test processes running side by side from writing to the same file.
  std::string path =
      (std::filesystem::temp_directory_path() / ("outpost-tape-" + std::to_string(::getpid()) + ".txt")).string();
};

TEST_F(TapeFile, EveryKindOfRecordSurvivesTheFile) {
  Tape t;
  // The largest unsigned 64-bit value, which a signed read could not hold.
  t.seed = 18446744073709551615ull;
  t.content = "0123456789abcdef";
  t.firstLevel = 4;
  t.lastLevel = 9;
  t.skill = "expert";
  t.frames = 240;
  // One third has no finite decimal form, so the equality check below passes only if enough digits
  // are written to restore the same float. The events are in frame order because Load refuses a
  // file where they are not.
  t.events = {{3, 'D', 360.25f, 640.125f, 0, false},
              {4, 'M', 1.0f / 3.0f, -7.5e-3f, 0, false},
              {5, 'U', 0, 0, 1, false},
              {9, 'K', 0, 0, 1, true},
              {10, 'K', 0, 0, 1, false},
              {120, 'L', 0, 0, 7, false}};
  // The second hash has its top bit set and the third is zero, so both ends of the unsigned range
  // go through the file.
  t.checks = {{60, 0x1}, {120, 0xfedcba9876543210ull}, {180, 0}, {240, 42}};
  std::string error;
  ASSERT_TRUE(t.Save(path, error)) << error;
  const std::optional<Tape> back = Tape::Load(path, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->seed, t.seed);
  EXPECT_EQ(back->content, t.content);
  EXPECT_EQ(back->firstLevel, 4);
  EXPECT_EQ(back->lastLevel, 9);
  EXPECT_EQ(back->skill, "expert");
  EXPECT_EQ(back->frames, 240);
  EXPECT_EQ(back->events, t.events);
  ASSERT_EQ(back->checks.size(), t.checks.size());
  for (size_t i = 0; i < t.checks.size(); ++i) {
    EXPECT_EQ(back->checks[i].frame, t.checks[i].frame);
    EXPECT_EQ(back->checks[i].hash, t.checks[i].hash);
  }
}

TEST_F(TapeFile, ADamagedFileIsRefusedNamingItsLine) {
  const std::string head = "outpost-replay 1\nseed 1\n";
  struct Case {
    std::string text;
    std::string says;
  } cases[] = {
      {"not a replay\n", ":1: not an outpost replay"},
      {head + "frame 3 D 1 2\n", ":3: malformed 'frame' record"},
      {head + "frame 3 Q 1 2 0\n", ":3: malformed 'frame' record"},
      {head + "frame 3 D 1 2 0 extra\n", ":3: malformed 'frame' record"},
      {head + "check 60 12345\n", ":3: malformed 'check' record"},
      {head + "frame 9 M 1 2 0\nframe 3 M 1 2 0\n", ":4: events out of frame order"},
      {head + "speed 12\n", ":3: unknown record 'speed'"},
      {head + "frame 3 L 0\n", ":3: malformed 'frame' record"},
      {head + "frame 3 L 10000\n", ":3: malformed 'frame' record"},
      {head + "frame 3 K 0 1\n", ":3: malformed 'frame' record"},
      {head + "frame 3 D 1 2 40\n", ":3: malformed 'frame' record"},
      {head + "frame 3 M nan 2 0\n", ":3: malformed 'frame' record"},
      {head + "frame -1 M 1 2 0\n", ":3: malformed 'frame' record"},
  };
  for (const Case& c : cases) {
    Write(c.text);
    std::string error;
    EXPECT_FALSE(Tape::Load(path, error)) << c.text;
    // The path has to stand directly before the line number, so the message names both the file
    // and the place in it.
    EXPECT_NE(error.find(path + c.says), std::string::npos) << error;
  }
  std::string error;
  // With no file there is no line to name, only the reason.
  EXPECT_FALSE(Tape::Load(path + ".missing", error));
  EXPECT_NE(error.find("cannot read"), std::string::npos);
}

}  // namespace
}  // namespace autoplay
