// The outpost binary's options and its headless run: the --level aid and the exit code that
// turns a data error into a failed run.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <stb_image.h>

#include "app/Options.h"
#include "tests/platform/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;

// Puts a program name in front of the arguments, so the parser gets the same argc and argv shape
// that main would. The pointer array lives just for this call.
app::ParseResult Parse(std::initializer_list<const char*> args) {
  std::vector<const char*> argv{"outpost"};
  argv.insert(argv.end(), args);
  return app::ParseOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(Options, LevelTakesALevelOfTheGamesRange) {
  const app::ParseResult ok = Parse({"--headless", "--level", "57", "--frames", "10"});
  ASSERT_TRUE(ok.error.empty()) << ok.error;
  EXPECT_EQ(ok.options.level, 57);
  // The upper end of the range is included: 9999 is accepted and equals `kLastLevel`, while 10000
  // is refused below.
  EXPECT_EQ(Parse({"--level", "9999"}).options.level, app::kLastLevel);
  EXPECT_FALSE(Parse({}).options.level.has_value());
  // The list probes both ends and the number parsing: 0 and 10000 lie one step outside the range,
  // the two ten-digit values are the limits of a 32-bit int, 99999999999 does not fit in one, and
  // "5x" has a digit followed by rubbish. "-3" has to get the range message too, so a single dash
  // must not make it count as an option.
  for (const char* bad : {"0", "-3", "-2147483648", "10000", "2147483647", "99999999999", "x", "5x", ""})
    EXPECT_NE(Parse({"--level", bad}).error.find("--level needs a level from 1 to 9999"), std::string::npos) << bad;
  EXPECT_FALSE(Parse({"--level"}).error.empty());
}

// The messages are compared whole, so a change of wording in the parser has to be repeated here.
// The --headless and --screenshot pair is given in both orders because the conflict must not
// depend on which comes first.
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
    // `Parse` takes an initializer list, which cannot be built from a vector at run time, so the
    // argument array is put together here.
    std::vector<const char*> argv{"outpost"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(app::ParseOptions(static_cast<int>(argv.size()), argv.data()).error, c.message) << c.message;
  }
  // A value that merely starts with one dash is a value.
  EXPECT_EQ(Parse({"--save-dir", "-odd-name"}).options.saveDir, "-odd-name");
}

TEST(Options, SwitchesOfTheDesktopGame) {
  const app::Options o = Parse({"--mute", "--fill", "--fullscreen", "--verbose", "--version"}).options;
  EXPECT_TRUE(o.mute && o.fill && o.fullscreen && o.verbose && o.version);
  // An empty command line shows that the switches start out off; without it, the check above would
  // also pass if they were simply stuck on.
  const app::Options none = Parse({}).options;
  EXPECT_FALSE(none.mute || none.fill || none.fullscreen || none.verbose || none.version);
}

// How a run ended and what it printed. An `exitCode` of -1 means there was no normal exit status
// to report, except in `StopWithSignal`, which turns death by a signal into 128 plus its number.
struct RunResult {
  int exitCode;
  std::string output;
};

// Runs the command through the shell and blocks until its output ends, with no time limit. The
// pipe carries standard output alone, so callers add 2>&1 when they want the error messages too.
RunResult RunCommand(const std::string& command) {
  RunResult run{-1, ""};
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  // A line longer than 511 characters arrives in several pieces, which the loop joins again, so
  // the size limits nothing.
  std::array<char, 512> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Runs the binary headless with its own save directory (and resources, when given).
class Binary : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's folders.
    // Tests within one process share the path, so it is emptied before as well as after each of
    // them.
    dir = fs::temp_directory_path() / ("outpost-app-test-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "save");
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the binary (headless unless `windowed`) with the test's save directory, after
  // `prefix` (environment settings), and collects everything it prints.
  RunResult Start(const std::string& args, const std::string& resources = "", bool windowed = false,
                  const std::string& prefix = "") const {
    // The command is built in shell order: settings first, as they then apply to this one command,
    // next the binary, then its options. Paths stand in single quotes so that spaces survive,
    // which means they must not contain a single quote themselves.
    std::string command = prefix;
    if (!resources.empty()) command += "OUTPOST_RESOURCES='" + resources + "' ";
    if (windowed) {
      // Mesa and D-Bus keep allocations until exit that a sanitizer build would call leaks.
      const char* asan = std::getenv("ASAN_OPTIONS");
      // Settings already in the environment are kept and the leak switch goes last, where it
      // overrides an earlier one. With verbosity=1 set, the result is
      // ASAN_OPTIONS='verbosity=1:detect_leaks=0'.
      command += std::string("ASAN_OPTIONS='") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0' ";
      // `display` is dereferenced here, so a windowed run needs a successful `StartDisplay` first.
      command += "DISPLAY=" + display->name() + " ";
    }
    // `args` is left unquoted for the shell to split into words; a caller passing a path in it
    // must quote that path itself.
    command += std::string("'") + OUTPOST_BINARY + "' " + (windowed ? "" : "--headless ") + "--save-dir '" +
               (dir / "save").string() + "' " + args + " 2>&1";
    return RunCommand(command);
  }
  // Starts the private X server the windowed runs use (skips the test without Xvfb).
  bool StartDisplay(int width, int height) {
    // Without Xvfb this returns false and records nothing, so the caller can skip. If Xvfb is
    // there but does not start, the expectation below marks the test as failed before false is
    // returned.
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) return false;
    std::string why;
    display = testing_support::VirtualDisplay::Start(width, height, &why);
    EXPECT_TRUE(display) << why;
    return display != nullptr;
  }

  // Null until `StartDisplay` succeeds; the fixture owns it, so a display serves one test.
  std::unique_ptr<testing_support::VirtualDisplay> display;
  fs::path dir;
};

TEST_F(Binary, SetsUpTheLevelItIsAskedFor) {
  const RunResult run = Start("--level 57 --frames 130");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The time follows from the frame count: 130 frames at 60 a second are 2.17 s, printed as 2.2.
  // Another --frames value needs another text here.
  EXPECT_NE(run.output.find("outpost: level 57 ready, 6 waves; the fight had not begun after 2.2 s\n"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("segment"), std::string::npos) << "details only with --verbose: " << run.output;
  // The level is saved: a later run without the option starts there too.
  const RunResult again = Start("--frames 130 --verbose");
  EXPECT_NE(again.output.find("level 57 ready"), std::string::npos) << again.output;
  EXPECT_NE(again.output.find("[130 frames headless, scene 1 active, 2 segment(s)]"), std::string::npos)
      << again.output;
}

// The shipped resources with the segment of level 1 taken away.
fs::path ResourcesWithoutTheFirstSegment(const fs::path& dir) {
  // Builds the tree from symbolic links instead of copies. The shipped path has to be absolute,
  // because a relative link target would be looked up from the folder that holds the link.
  const fs::path shipped = OUTPOST_SHIPPED_RESOURCES;
  const fs::path root = dir / "resources";
  // Scene is made as a real folder, since one linked as a whole could not leave out a single file.
  // The first loop therefore passes over it and the second fills it entry by entry.
  fs::create_directories(root / "Scene");
  for (const auto& entry : fs::directory_iterator(shipped))
    if (entry.path().filename() != "Scene") fs::create_directory_symlink(entry.path(), root / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(shipped / "Scene"))
    if (entry.path().filename() != "scene101.json")
      fs::create_symlink(entry.path(), root / "Scene" / entry.path().filename());
  return root;
}

TEST_F(Binary, AMissingTemplateFailsTheRun) {
  // The resources are passed through OUTPOST_RESOURCES, so the binary under test is the ordinary
  // one and just its data differs.
  const RunResult run = Start("--level 1 --frames 130", ResourcesWithoutTheFirstSegment(dir).string());
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("level set-up: no template 'Scene/scene101'"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("data error"), std::string::npos) << run.output;
}

TEST_F(Binary, AMissingTemplateStopsTheWindowedGameToo) {
  if (!StartDisplay(1024, 1024)) GTEST_SKIP() << "Xvfb is not installed";
  // Without the stop the window would stay open for the 100000 frames asked for.
  const RunResult run = Start("--level 1 --frames 100000", ResourcesWithoutTheFirstSegment(dir).string(), true);
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("the level could not be set up"), std::string::npos) << run.output;
}

// Exit code 2 stands for refused arguments, apart from the 1 that a data error gives. `Start` adds
// --headless by itself, which is why --screenshot alone is already a conflict in the first case.
TEST_F(Binary, RefusedArgumentsExitWithTwoAndSayWhy) {
  struct Case {
    const char* args;
    const char* message;
  } cases[] = {
      {"--screenshot shot.png", "--screenshot needs a window; it cannot be used with --headless"},
      {"--level 0", "--level needs a level from 1 to 9999, not '0'"},
      {"--level 2147483647", "--level needs a level from 1 to 9999, not '2147483647'"},
      {"--level -5", "--level needs a level from 1 to 9999, not '-5'"},
      {"--frames --verbose", "--frames needs a value, not the option '--verbose'"},
  };
  for (const Case& c : cases) {
    const RunResult run = Start(c.args);
    EXPECT_EQ(run.exitCode, 2) << c.args << "\n" << run.output;
    // Comparing the whole output, not searching in it, shows that the refusal is one line and that
    // nothing else was printed before or after it.
    EXPECT_EQ(run.output, std::string("outpost: ") + c.message + " (see outpost --help)\n") << c.args;
  }
  EXPECT_FALSE(fs::exists(dir / "save" / "progress.db")) << "a refused run wrote a save";
}

TEST_F(Binary, WithoutADisplayNothingIsSavedBeforeTheRunStops) {
  // This folder is deliberately not created, unlike the save folder from `SetUp`, so its existence
  // afterwards can only come from the run. `Start` is not used because it would add --headless and
  // the other folder.
  const fs::path fresh = dir / "fresh";
  const RunResult run = RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY '" + std::string(OUTPOST_BINARY) +
                                   "' --save-dir '" + fresh.string() + "' 2>&1");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("no display found"), std::string::npos) << run.output;
  EXPECT_FALSE(fs::exists(fresh)) << "the save folder was made before the display check";
}

TEST_F(Binary, HelpVersionAndHeadlessRunsLoadNoDesktopLibrary) {
  const std::string save = (dir / "save").string();
  for (const std::string& args :
       std::vector<std::string>{"--help", "--version", "--headless --frames 1 --save-dir '" + save + "'"}) {
    // LD_DEBUG=libs makes the glibc loader report each library it looks for on standard error,
    // including those opened while the program runs. The names below are beginnings, so "libGL"
    // also catches libGLX.
    const RunResult run = RunCommand("LD_DEBUG=libs '" + std::string(OUTPOST_BINARY) + "' " + args + " 2>&1");
    EXPECT_EQ(run.exitCode, 0) << args << "\n" << run.output;
    // The loader's own report is there at all (else the check below proves nothing).
    ASSERT_NE(run.output.find("libc.so"), std::string::npos) << args;
    for (const char* library :
         {"libSDL2", "libGL", "libEGL", "libepoxy", "libfluidsynth", "libjack", "libpulse", "libasound"})
      EXPECT_EQ(run.output.find(library), std::string::npos) << args << " loads " << library;
  }
}

TEST_F(Binary, VersionNamesTheReleaseAndTheContent) {
  const RunResult run = RunCommand("'" + std::string(OUTPOST_BINARY) + "' --version 2>&1");
  EXPECT_EQ(run.exitCode, 0);
  // `regex_match` has to cover the entire output, so an extra line or a missing final newline
  // fails the test.
  EXPECT_TRUE(std::regex_match(run.output, std::regex("outpost [0-9]+\\.[0-9]+\\.[0-9]+ \\(content [0-9a-f]{16}\\)\n")))
      << run.output;
}

// Starts the binary for far more frames than the test waits for (headless, or in a window
// on `display`), waits until it says it is playing, sends `signal` and returns how it ended
// and what it printed.
RunResult StopWithSignal(const fs::path& save, int signal, const std::string& display = "") {
  // The child writes to out[1] and the parent reads from out[0]. The parent must close its own
  // copy of the write end after the fork, or the read loop would never see the end of the output.
  int out[2];
  if (::pipe(out) != 0) return {-1, ""};
  const pid_t pid = ::fork();
  // The child sends both output streams into the pipe, then replaces itself with the game. If that
  // fails, `_exit` leaves with 127 without running the test program's own exit handlers a second
  // time.
  if (pid == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(out[1], STDERR_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    if (display.empty()) {
      ::execl(OUTPOST_BINARY, "outpost", "--headless", "--verbose", "--frames", "100000000", "--save-dir", save.c_str(),
              static_cast<char*>(nullptr));
    } else {
      ::setenv("DISPLAY", display.c_str(), 1);
      ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
      ::execl(OUTPOST_BINARY, "outpost", "--mute", "--verbose", "--frames", "100000000", "--save-dir", save.c_str(),
              static_cast<char*>(nullptr));
    }
    ::_exit(127);
  }
  ::close(out[1]);
  RunResult run{-1, ""};
  char c = 0;
  bool signalled = false;
  // Reading one byte at a time lets the signal go out as soon as the awaited text is complete. The
  // loop then carries on to the end of the output, so what the game prints while stopping is
  // collected too.
  while (::read(out[0], &c, 1) == 1) {
    run.output += c;
    // The headless text contains the frame count passed to --frames above, so the two must be
    // changed together.
    if (!signalled && (run.output.find("playing 100000000 frames headless\n") != std::string::npos ||
                       run.output.find("playing in a window") != std::string::npos)) {
      ::kill(pid, signal);
      // The text stays in `run.output`, so the search would succeed again for each later byte; the
      // flag keeps it to one signal.
      signalled = true;
    }
  }
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // Follows the shell's convention: a process killed by SIGTERM, number 15, gives 143. A game that
  // handles the signal and leaves normally gives its own code, and the tests ask for 0.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

TEST_F(Binary, TermAndInterruptEndAHeadlessRunCleanly) {
  for (const int signal : {SIGTERM, SIGINT}) {
    const RunResult run = StopWithSignal(dir / "save", signal);
    EXPECT_EQ(run.exitCode, 0) << "signal " << signal << "\n" << run.output;
    EXPECT_NE(run.output.find("(stopped) ["), std::string::npos) << run.output;
    // The run ended through its own exit, the save in place.
    EXPECT_TRUE(fs::exists(dir / "save" / "progress.db"));
  }
}

// What the save folder holds, byte for byte and link for link, to show a run left it alone.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  // Keyed by path relative to `root` and sorted by it, so two snapshots compare equal whatever
  // order the folder is read in. Permissions and times are not part of it.
  std::map<std::string, std::string> files;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path& p = it->path();
    std::string what;
    // Links must be tested first, without following them: `is_directory` follows a link, and one
    // that leads nowhere would end up being read as an empty file.
    if (fs::is_symlink(fs::symlink_status(p))) {
      what = "link to " + fs::read_symlink(p).string();
    } else if (fs::is_directory(p)) {
      what = "folder";
    } else {
      std::ifstream in(p, std::ios::binary);
      what = std::string(std::istreambuf_iterator<char>(in), {});
    }
    files[fs::relative(p, root).string()] = what;
  }
  return files;
}

TEST_F(Binary, AnUnusableSaveStillStartsTheGameAndIsLeftAlone) {
  // A real save first, to have a file worth protecting.
  ASSERT_EQ(Start("--frames 1").exitCode, 0);
  const fs::path save = dir / "save", file = save / "progress.db";
  // Each case spoils the same save folder with `make` and puts it back with `undo`, so the next
  // case again starts from the real save.
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* reason;
    std::function<void()> undo;
  } cases[] = {
      {"read-only file",
       [&] {
         fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                         fs::perm_options::remove);
       },
       "is read-only", [&] { fs::permissions(file, fs::perms::owner_write, fs::perm_options::add); }},
      {"read-only folder",
       [&] {
         fs::permissions(save, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                         fs::perm_options::remove);
       },
       "is a read-only folder", [&] { fs::permissions(save, fs::perms::owner_write, fs::perm_options::add); }},
      {"a folder where the file goes",
       [&] {
         // The real save is parked in `dir`, outside the save folder, so it does not show up in
         // the snapshots.
         fs::rename(file, dir / "kept.db");
         fs::create_directory(file);
       },
       "is a folder, not a save file",
       [&] {
         fs::remove(file);
         fs::rename(dir / "kept.db", file);
       }},
      {"a link to nothing",
       [&] {
         fs::rename(file, dir / "kept.db");
         fs::create_symlink(dir / "gone" / "progress.db", file);
       },
       "is a link to a file that does not exist",
       [&] {
         fs::remove(file);
         fs::rename(dir / "kept.db", file);
       }},
  };
  for (const Case& c : cases) {
    c.make();
    // Taken after `make`, so the comparison is with the spoiled state: the run must neither repair
    // nor replace what it found.
    const auto before = Snapshot(save);
    const RunResult run = Start("--frames 130");
    EXPECT_EQ(run.exitCode, 0) << c.what << "\n" << run.output;
    const std::string line = "outpost: progress cannot be saved: '";
    const size_t at = run.output.find(line);
    ASSERT_NE(at, std::string::npos) << c.what << "\n" << run.output;
    // Searching on from one character past the first hit finds a second copy of the line, if there
    // is one.
    EXPECT_EQ(run.output.find(line, at + 1), std::string::npos) << "said twice: " << run.output;
    EXPECT_NE(run.output.find(c.reason), std::string::npos) << c.what << "\n" << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << "a second line for the same thing: " << run.output;
    EXPECT_NE(run.output.find("level 1 ready"), std::string::npos) << c.what << "\n" << run.output;
    EXPECT_EQ(Snapshot(save), before) << c.what << ": the save folder was touched";
    // The link points into this folder, so its existence would mean the game had followed the link
    // and created the target.
    EXPECT_FALSE(fs::exists(dir / "gone")) << c.what;
    c.undo();
  }
}

// The first frame after loading, full screen on a 1920 x 1080 display: the portrait game in
// the middle, black bars either side.
TEST_F(Binary, FullScreenShowsTheCentredPortraitGame) {
  if (!StartDisplay(1920, 1080)) GTEST_SKIP() << "Xvfb is not installed";
  const fs::path shot = dir / "full.png";
  // No --frames is given, so the run has to end by itself once the picture is taken; `RunCommand`
  // waits for that.
  const RunResult run = Start("--fullscreen --screenshot '" + shot.string() + "'", "", true);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("ALSA lib"), std::string::npos) << "the sound library's own lines: " << run.output;
  int width = 0, height = 0, channels = 0;
  // The last argument asks for three bytes a pixel whatever the file holds; `channels` receives
  // the file's own count. The pixel arithmetic below relies on the three.
  unsigned char* rgb = stbi_load(shot.c_str(), &width, &height, &channels, 3);
  ASSERT_NE(rgb, nullptr);
  ASSERT_EQ(width, 1920);
  ASSERT_EQ(height, 1080);
  // Rows lie one after another: pixel (960, 40) starts at byte (40 * 1920 + 960) * 3 = 233280.
  const auto at = [&](int x, int y) { return rgb + (static_cast<size_t>(y) * width + x) * 3; };
  // The sum of the three colours, from 0 for black to 765 for white.
  const auto brightness = [&](int x, int y) { return at(x, y)[0] + at(x, y)[1] + at(x, y)[2]; };
  // 9:16 of 1080 rows is 608 columns, from 656 to 1263.
  long barLight = 0, gameLight = 0;
  int gamePixels = 0;
  for (int y = 0; y < height; y += 9) {
    // Columns 655 and 1264 are the last ones outside the game on either side. Together with the
    // checks of 656 and 1263 below they fix the frame's edges to the pixel. Brightness is never
    // negative, so a total of 0 means each sampled bar pixel is black.
    for (const int x : {0, 300, 655, 1264, 1600, 1919}) barLight += brightness(x, y);
    // Each ninth column of each ninth row gives 68 x 120 = 8160 samples, enough for an average
    // without reading the whole picture.
    for (int x = 656; x < 1264; x += 9, ++gamePixels) gameLight += brightness(x, y);
  }
  EXPECT_EQ(barLight, 0) << "the bars are black";
  // Loaded, not the dark loading screen: the sky at the top of the frame is light and blue.
  EXPECT_GT(gameLight / gamePixels, 250);
  EXPECT_GT(at(960, 40)[2], 150);
  EXPECT_GT(at(960, 40)[2], at(960, 40)[0]);
  EXPECT_GT(brightness(656, 40), 200) << "the frame starts at its left edge";
  EXPECT_GT(brightness(1263, 40), 200) << "the frame reaches its right edge";
  stbi_image_free(rgb);
}

TEST_F(Binary, AnInstalledCopyPlaysFromItsOwnPrefix) {
  const fs::path prefix = dir / "prefix";
  // Installs from the existing build folder; --prefix replaces the configured destination, so
  // nothing is written outside the test's folder.
  const RunResult install = RunCommand("'" + std::string(CMAKE_COMMAND) + "' --install '" + OUTPOST_BUILD_DIR +
                                       "' --prefix '" + prefix.string() + "' 2>&1");
  ASSERT_EQ(install.exitCode, 0) << install.output;
  for (const char* file : {"bin/outpost", "libexec/outpost/outpost-desktop", "share/outpost/resources/Scenes/Game.json",
                           "share/applications/outpost.desktop", "share/icons/hicolor/256x256/apps/outpost.png",
                           "share/icons/hicolor/scalable/apps/outpost.svg"})
    EXPECT_TRUE(fs::exists(prefix / file)) << file;
  std::ifstream entry(prefix / "share/applications/outpost.desktop");
  const std::string text(std::istreambuf_iterator<char>(entry), {});
  for (const char* line : {"Type=Application\n", "Exec=outpost\n", "Icon=outpost\n", "Categories=Game;"})
    EXPECT_NE(text.find(line), std::string::npos) << line;

  // The source tree is still here, yet the installed copy reads what was installed with it.
  const std::string installed = "'" + (prefix / "bin/outpost").string() + "' ";
  // OUTPOST_RESOURCES is removed from the environment because a value set there would choose the
  // resources and hide whether the copy finds its own.
  const RunResult version = RunCommand("env -u OUTPOST_RESOURCES " + installed + "--version --verbose 2>&1");
  EXPECT_NE(version.output.find("content: " + (prefix / "share/outpost/resources").string()), std::string::npos)
      << version.output;
  const RunResult run = RunCommand("env -u OUTPOST_RESOURCES " + installed + "--headless --frames 130 --save-dir '" +
                                   (dir / "save").string() + "' 2>&1");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("level 1 ready"), std::string::npos) << run.output;
}

// A windowed run with sound on a machine that may have no sound card: the sound libraries'
// own complaints stay off the terminal, the game says at most one line about it, and --mute
// does not even look for a device.
TEST_F(Binary, TheSoundLibrariesStayQuietAndMuteOpensNoDevice) {
  if (!StartDisplay(1024, 1024)) GTEST_SKIP() << "Xvfb is not installed";
  const RunResult run = Start("--frames 5", "", true);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  for (const char* noise : {"ALSA lib", "jack", "Jack", "pulse"})
    EXPECT_EQ(run.output.find(noise), std::string::npos) << noise << " in:\n" << run.output;
  // The line is optional: a machine with a working sound device has no reason to print it, so its
  // absence passes and just a repetition fails.
  const size_t sound = run.output.find("playing without sound");
  if (sound != std::string::npos) {
    EXPECT_EQ(run.output.find("playing without sound", sound + 1), std::string::npos) << run.output;
  }
  const RunResult muted = Start("--mute --frames 5", "", true);
  EXPECT_EQ(muted.exitCode, 0) << muted.output;
  // Stricter than the run above: with --mute the word may not appear at all, not even in the
  // single permitted line.
  EXPECT_EQ(muted.output.find("sound"), std::string::npos) << muted.output;
}

TEST_F(Binary, TermAndInterruptCloseTheWindowCleanly) {
  if (!StartDisplay(1024, 1024)) GTEST_SKIP() << "Xvfb is not installed";
  for (const int signal : {SIGTERM, SIGINT}) {
    // The display's name makes `StopWithSignal` open a window, and it waits for the windowed
    // message before sending the signal.
    const RunResult run = StopWithSignal(dir / "save", signal, display->name());
    EXPECT_EQ(run.exitCode, 0) << "signal " << signal << "\n" << run.output;
    EXPECT_NE(run.output.find("playing in a window"), std::string::npos) << run.output;
  }
}

// The window opens at the largest portrait size the display holds, and the next run opens it
// where the last one left it (while that still fits on the display).
TEST_F(Binary, TheWindowOpensLargeAndWhereItWasLeft) {
  if (!StartDisplay(1024, 1024)) GTEST_SKIP() << "Xvfb is not installed";
  const fs::path place = dir / "save" / "window-place.txt";
  // Opens the file anew on each call, since the runs in between rewrite it; a missing file reads
  // as an empty string.
  const auto read = [&] {
    std::ifstream in(place);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // This run leaves a window place behind, so the next one, whose output is checked, already
  // starts from a saved place.
  ASSERT_EQ(Start("--mute --frames 3 --verbose", "", true).exitCode, 0);
  // 1024 rows less room for a title bar: 976, and 9:16 of that.
  const RunResult first = Start("--mute --frames 3 --verbose", "", true);
  EXPECT_NE(first.output.find("the game's frame 549 x 976"), std::string::npos) << first.output;
  // The file holds x, y, width and height on one line. The leading space and the newline pin the
  // match to the last two numbers.
  EXPECT_NE(read().find(" 549 976\n"), std::string::npos) << read();

  // The temporary stream is destroyed at the end of the statement, which writes and closes the
  // file before the next run reads it. This place fits: 20 + 450 = 470 and 30 + 800 = 830, both
  // within 1024.
  std::ofstream(place) << "20 30 450 800\n";
  const RunResult moved = Start("--mute --frames 3 --verbose", "", true);
  EXPECT_NE(moved.output.find("the game's frame 450 x 800"), std::string::npos) << moved.output;
  // The same four numbers come back, so opening and closing the window did not shift it.
  EXPECT_EQ(read(), "20 30 450 800\n");

  // 900 + 450 = 1350 is past the 1024 columns, so the size falls back to the one for a first
  // start.
  std::ofstream(place) << "900 30 450 800\n";  // hangs off the display: not used
  const RunResult off = Start("--mute --frames 3 --verbose", "", true);
  EXPECT_NE(off.output.find("the game's frame 549 x 976"), std::string::npos) << off.output;
}

TEST_F(Binary, ADamagedSaveIsMovedAsideWithOneLine) {
  fs::create_directories(dir / "save");
  std::ofstream(dir / "save" / "progress.db") << "this is not a database at all, just some text";
  const RunResult run = Start("--frames 130");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  int lines = 0;
  std::istringstream said(run.output);
  // The comparison adds 1 for each line containing the word, so this counts lines and not
  // occurrences.
  for (std::string line; std::getline(said, line);) lines += line.find("damaged") != std::string::npos;
  EXPECT_EQ(lines, 1) << "one line about the damaged save:\n" << run.output;
  EXPECT_NE(run.output.find("moved it aside"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
  int aside = 0;
  for (const auto& entry : fs::directory_iterator(dir / "save"))
    if (entry.path().filename().string().starts_with("progress.db.damaged-")) ++aside;
  // Exactly one file set aside matches the single line of output.
  EXPECT_EQ(aside, 1);
}

// The build as ./play and ./test run it: quiet on success with the whole log kept, and on a
// failure the failing step and where the log is.
TEST_F(Binary, TheBuildShowsLittleAndKeepsItsLog) {
  const fs::path project = dir / "project";
  fs::create_directories(project);
  std::ofstream(project / "CMakeLists.txt") << "cmake_minimum_required(VERSION 3.25)\nproject(t C)\n"
                                               "add_executable(t main.c)\n";
  std::ofstream(project / "main.c") << "int main(void) { return 0; }\n";
  // The build folder is given relative to the project, which is why the command changes directory
  // first and why the failure message names b/build.log.
  const std::string build = "cd '" + project.string() + "' && '" + OUTPOST_SOURCE_DIR + "/scripts/quiet-build.sh' b";
  const RunResult ok = RunCommand(build + " 2>&1");
  EXPECT_EQ(ok.exitCode, 0) << ok.output;
  EXPECT_EQ(ok.output, "") << "not on a terminal: nothing to show";
  std::ifstream log(project / "b" / "build.log");
  const std::string text(std::istreambuf_iterator<char>(log), {});
  EXPECT_NE(text.find("Linking C executable t"), std::string::npos) << text;

  // Uses an undeclared name to make the compile step fail, in the same build folder as the
  // successful run.
  std::ofstream(project / "main.c") << "int main(void) { return missing; }\n";
  const RunResult failed = RunCommand(build + " 2>&1");
  EXPECT_EQ(failed.exitCode, 1) << failed.output;
  EXPECT_NE(failed.output.find("FAILED: "), std::string::npos) << failed.output;
  EXPECT_NE(failed.output.find("missing"), std::string::npos) << "the compiler's message: " << failed.output;
  EXPECT_NE(failed.output.find("the build failed; the whole log is b/build.log"), std::string::npos) << failed.output;
}

}  // namespace
