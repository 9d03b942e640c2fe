// The outpost binary's autoplay: the report's files, the same bytes on a second run, the
// speed kept apart, a recorded game replayed from the command line.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace autoplay {
namespace {

namespace fs = std::filesystem;

// Runs the outpost binary as a child process and judges it by its exit code, its printed text and
// the files it writes. Outpost passes the arguments through the shell, with error output merged
// into the normal output, and returns both results in a Ran. An exit code of -1 means that the
// pipe could not be opened or the command did not exit normally. AutoplayBinary supplies an empty
// folder named after the process.
struct Ran {
  int exitCode = -1;
  std::string output;
};

Ran Outpost(const std::string& args) {
  Ran run;
  FILE* pipe = ::popen((std::string(OUTPOST_BINARY) + " " + args + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  std::array<char, 512> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
  // pclose waits for the command and returns a wait status, which the macros below turn into an
  // exit code.
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string Read(const fs::path& p) {
  // A file that cannot be opened reads as an empty string, without an error.
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class AutoplayBinary : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("outpost-autoplay-test-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(AutoplayBinary, TheReportIsTheSameByteForByteAndTheSpeedStaysApart) {
  const Ran a = Outpost("--autoplay --levels 1 --seed 4 --report " + (dir / "a").string() + " --record " +
                        (dir / "game.txt").string());
  ASSERT_EQ(a.exitCode, 0) << a.output;
  EXPECT_NE(a.output.find("autoplay average: won 1 of 1 levels"), std::string::npos) << a.output;
  EXPECT_NE(a.output.find("plots "), std::string::npos) << "written or skipped, and said which";
  EXPECT_EQ(a.output.find('\r'), std::string::npos) << "no progress bar when the output is not a terminal";
  // This run records nothing, so equal reports also show that recording leaves the game unchanged.
  const Ran b = Outpost("--autoplay --levels 1 --seed 4 --report " + (dir / "b").string());
  ASSERT_EQ(b.exitCode, 0) << b.output;
  for (const char* name : {"levels.csv", "summary.json", "report.md"}) {
    const std::string first = Read(dir / "a" / name);
    // Two missing files would both read as empty and compare equal, so this check has to stand
    // beside the comparison.
    EXPECT_FALSE(first.empty()) << name;
    EXPECT_EQ(first, Read(dir / "b" / name)) << name;
  }
  // Speed differs from run to run, so only the presence of the key is checked.
  EXPECT_NE(Read(dir / "a" / "speed.json").find("\"speed_up\""), std::string::npos);

  const Ran replay = Outpost("--replay " + (dir / "game.txt").string());
  EXPECT_EQ(replay.exitCode, 0) << replay.output;
  EXPECT_NE(replay.output.find("replayed exactly"), std::string::npos) << replay.output;
}

TEST_F(AutoplayBinary, AReplayThatCannotBeReadSaysWhy) {
  // The first line is a good header and the second is broken, hence the 2 after the file name in
  // the message.
  std::ofstream(dir / "bad.txt") << "outpost-replay 1\nframe x\n";
  const Ran run = Outpost("--replay " + (dir / "bad.txt").string());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("bad.txt:2: malformed 'frame' record"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace autoplay
