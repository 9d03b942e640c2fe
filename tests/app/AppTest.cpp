// The outpost binary's options and its headless run: the --level aid and the exit code that
// turns a data error into a failed run.

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Options.h"

namespace {

namespace fs = std::filesystem;

app::ParseResult Parse(std::initializer_list<const char*> args) {
  std::vector<const char*> argv{"outpost"};
  argv.insert(argv.end(), args);
  return app::ParseOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(Options, LevelTakesALevelNumberOfOneOrMore) {
  const app::ParseResult ok = Parse({"--headless", "--level", "57", "--frames", "10"});
  ASSERT_TRUE(ok.error.empty()) << ok.error;
  EXPECT_EQ(ok.options.level, 57);
  EXPECT_FALSE(Parse({}).options.level.has_value());
  for (const char* bad : {"0", "-3", "x", "5x"}) EXPECT_FALSE(Parse({"--level", bad}).error.empty()) << bad;
  EXPECT_FALSE(Parse({"--level"}).error.empty());
}

struct RunResult {
  int exitCode;
  std::string output;
};

// Runs the binary headless with its own save directory (and resources, when given).
class Binary : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("outpost-app-test-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "save");
  }
  void TearDown() override { fs::remove_all(dir); }

  RunResult Start(const std::string& args, const std::string& resources = "", bool windowed = false) const {
    std::string command;
    if (!resources.empty()) command += "OUTPOST_RESOURCES='" + resources + "' ";
    if (windowed) {
      // Mesa and D-Bus keep allocations until exit that a sanitizer build would call leaks.
      const char* asan = std::getenv("ASAN_OPTIONS");
      command += std::string("ASAN_OPTIONS='") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0' ";
      // Its own range of display numbers, so it never races the screenshot tests for one.
      command += "xvfb-run -a -n " + std::to_string(4200 + ::getpid() % 700) + " -s '-screen 0 1024x1024x24' ";
    }
    command += std::string("'") + OUTPOST_BINARY + "' " + (windowed ? "" : "--headless ") + "--save-dir '" +
               (dir / "save").string() + "' " + args + " 2>&1";
    RunResult run{-1, ""};
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }

  fs::path dir;
};

TEST_F(Binary, SetsUpTheLevelItIsAskedFor) {
  const RunResult run = Start("--level 57 --frames 130");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("scene 1 active, level 57 set up with 2 segment(s)"), std::string::npos) << run.output;
  // The level is saved: a later run without the option starts there too.
  const RunResult again = Start("--frames 130");
  EXPECT_NE(again.output.find("level 57 set up"), std::string::npos) << again.output;
}

// The shipped resources with the segment of level 1 taken away.
fs::path ResourcesWithoutTheFirstSegment(const fs::path& dir) {
  const fs::path shipped = OUTPOST_SHIPPED_RESOURCES;
  const fs::path root = dir / "resources";
  fs::create_directories(root / "Scene");
  for (const auto& entry : fs::directory_iterator(shipped))
    if (entry.path().filename() != "Scene") fs::create_directory_symlink(entry.path(), root / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(shipped / "Scene"))
    if (entry.path().filename() != "scene101.json")
      fs::create_symlink(entry.path(), root / "Scene" / entry.path().filename());
  return root;
}

TEST_F(Binary, AMissingTemplateFailsTheRun) {
  const RunResult run = Start("--level 1 --frames 130", ResourcesWithoutTheFirstSegment(dir).string());
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("level set-up: no template 'Scene/scene101'"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("data error"), std::string::npos) << run.output;
}

TEST_F(Binary, AMissingTemplateStopsTheWindowedGameToo) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  // Without the stop the window would stay open for the 100000 frames asked for.
  const RunResult run = Start("--level 1 --frames 100000", ResourcesWithoutTheFirstSegment(dir).string(), true);
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("the level could not be set up"), std::string::npos) << run.output;
}

}  // namespace
