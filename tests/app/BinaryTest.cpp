// The outpost binary run headless, as a player or a script meets it: the level it sets up,
// exit codes, what it refuses to do before writing anything, the libraries it loads, signals,
// saves it cannot use, installing it and building it.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/BinaryFixture.h"

namespace {

using app_test::Binary;
using app_test::ResourcesWithoutTheFirstSegment;
using app_test::RunCommand;
using app_test::RunResult;
using app_test::StopWithSignal;
namespace fs = std::filesystem;

// Two runs share one save folder, since SetUp makes it once per test. The first run sets the level
// and the second, given no --level, has to find it in the save.
TEST_F(Binary, SetsUpTheLevelItIsAskedFor) {
  const RunResult run = Start("--level 57 --frames 130");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The time follows from the frame count: 130 frames at 60 a second are 2.17 s, printed as 2.2,
  // so changing --frames means changing this text too.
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

TEST_F(Binary, AMissingTemplateFailsTheRun) {
  // The helper links the shipped content into the test's own folder, all but scene101.json, and
  // Start hands that tree over through OUTPOST_RESOURCES. The shipped files stay as they are.
  const RunResult run = Start("--level 1 --frames 130", ResourcesWithoutTheFirstSegment(dir).string());
  // Bad content ends with 1, while refused arguments end with 2, so a script can tell the two
  // apart.
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("level set-up: no template 'Scene/scene101'"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("data error"), std::string::npos) << run.output;
}

TEST_F(Binary, AMalformedTemplateAtStartStopsWithItsPlaceNotAnAbort) {
  // The HUD's menu file with a stray comma on its third line: read while the game boots.
  const fs::path shipped = OUTPOST_SHIPPED_RESOURCES;
  // Builds a resource tree made of links in which a single file is real. Each of the three loops
  // links one folder level and skips the entry that the next level builds by hand.
  const fs::path root = dir / "resources";
  fs::create_directories(root / "UI" / "Menu");
  for (const auto& entry : fs::directory_iterator(shipped))
    if (entry.path().filename() != "UI") fs::create_directory_symlink(entry.path(), root / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(shipped / "UI"))
    if (entry.path().filename() != "Menu")
      fs::create_directory_symlink(entry.path(), root / "UI" / entry.path().filename());
  // GameMenu.json must not be linked here: the write further down would follow the link and change
  // the shipped file.
  for (const auto& entry : fs::directory_iterator(shipped / "UI" / "Menu"))
    if (entry.path().filename() != "GameMenu.json")
      fs::create_symlink(entry.path(), root / "UI" / "Menu" / entry.path().filename());
  std::ifstream in(shipped / "UI" / "Menu" / "GameMenu.json");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t layer = text.find("\"layer\": 5");
  // Stops here when the text is not found. Otherwise npos + 10 would wrap round to 9 and the
  // commas would land in an unrelated place.
  ASSERT_NE(layer, std::string::npos);
  text.insert(layer + 10, ",,");
  // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
  // closed before the binary reads it.
  std::ofstream(root / "UI" / "Menu" / "GameMenu.json") << text;

  const RunResult run = Start("--frames 130", root.string());
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("outpost: data error: "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("GameMenu.json:3:"), std::string::npos) << run.output;
  // The C++ runtime prints these words when an exception goes uncaught, so their absence shows
  // that the error was caught and reported.
  EXPECT_EQ(run.output.find("terminate called"), std::string::npos) << run.output;
}

TEST_F(Binary, RefusedArgumentsExitWithTwoAndSayWhy) {
  // Start puts --headless in front of these arguments, which is what makes the --screenshot case a
  // conflict. The level cases try the value just below the range, the largest 32-bit int and a
  // negative number; the last one has an option where a value belongs.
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
    // Compares the whole output, not a part of it, so an extra line of any kind fails the case.
    EXPECT_EQ(run.output, std::string("outpost: ") + c.message + " (see outpost --help)\n") << c.args;
  }
  // One check after the loop covers every case, as they share the save folder. It looks for the
  // file because SetUp has already made the folder.
  EXPECT_FALSE(fs::exists(dir / "save" / "progress.db")) << "a refused run wrote a save";
}

TEST_F(Binary, WithoutADisplayNothingIsSavedBeforeTheRunStops) {
  // Unlike the save folder, this one is not made by SetUp, so if it exists after the run, the
  // binary made it.
  const fs::path fresh = dir / "fresh";
  // Goes round Start, which would add --headless or a DISPLAY. Both variables are removed so that
  // neither an X nor a Wayland session of the person running the tests is found.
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
    // LD_DEBUG=libs makes the glibc loader report each library it looks for on stderr, and 2>&1
    // brings that report into the output searched below.
    const RunResult run = RunCommand("LD_DEBUG=libs '" + std::string(OUTPOST_BINARY) + "' " + args + " 2>&1");
    EXPECT_EQ(run.exitCode, 0) << args << "\n" << run.output;
    // The loader's own report is there at all (else the check below proves nothing).
    ASSERT_NE(run.output.find("libc.so"), std::string::npos) << args;
    // The names are matched as parts of the text, so version endings do not matter, and libGL also
    // catches names that start with it, such as libGLX.
    for (const char* library :
         {"libSDL2", "libGL", "libEGL", "libepoxy", "libfluidsynth", "libjack", "libpulse", "libasound"})
      EXPECT_EQ(run.output.find(library), std::string::npos) << args << " loads " << library;
  }
}

TEST_F(Binary, VersionNamesTheReleaseAndTheContent) {
  const RunResult run = RunCommand("'" + std::string(OUTPOST_BINARY) + "' --version 2>&1");
  EXPECT_EQ(run.exitCode, 0);
  // regex_match has to cover the whole output, so a warning before or after the line fails too. A
  // fitting line is "outpost 1.2.3 (content 0123456789abcdef)" with its line break.
  EXPECT_TRUE(std::regex_match(run.output, std::regex("outpost [0-9]+\\.[0-9]+\\.[0-9]+ \\(content [0-9a-f]{16}\\)\n")))
      << run.output;
}
TEST_F(Binary, TermAndInterruptEndAHeadlessRunCleanly) {
  for (const int signal : {SIGTERM, SIGINT}) {
    // The signal goes out only after the binary has said it is playing, so it meets a running game
    // and not one still starting.
    const RunResult run = StopWithSignal(dir / "save", signal);
    // A process killed by the signal would come back as 128 plus its number, 143 for SIGTERM and
    // 130 for SIGINT. Zero means the binary handled it and left by itself.
    EXPECT_EQ(run.exitCode, 0) << "signal " << signal << "\n" << run.output;
    EXPECT_NE(run.output.find("(stopped) ["), std::string::npos) << run.output;
    // The run ended through its own exit, the save in place.
    EXPECT_TRUE(fs::exists(dir / "save" / "progress.db"));
  }
}

// What the save folder holds, byte for byte and link for link, to show a run left it alone.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  // Keyed by the path relative to root, so two snapshots compare equal whatever order the folder
  // is listed in.
  std::map<std::string, std::string> files;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path& p = it->path();
    std::string what;
    // Links are tested first and without following them. is_directory follows a link, so a link to
    // a folder would otherwise be noted as a plain folder.
    if (fs::is_symlink(fs::symlink_status(p))) {
      what = "link to " + fs::read_symlink(p).string();
    } else if (fs::is_directory(p)) {
      // Folders get an entry of their own, so even an empty one that appears or goes away changes
      // the snapshot.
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
  // Each case spoils the save with make, names the words expected in the message, and puts the
  // real save back with undo, because the next case starts from it.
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
         // Without write permission on the folder an ordinary user cannot rename or delete what is
         // in it. The undo is therefore needed by the later cases and by TearDown.
         fs::permissions(save, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                         fs::perm_options::remove);
       },
       "is a read-only folder", [&] { fs::permissions(save, fs::perms::owner_write, fs::perm_options::add); }},
      {"a folder where the file goes",
       [&] {
         // The real save waits outside the save folder, so it does not show up in the snapshots.
         fs::rename(file, dir / "kept.db");
         fs::create_directory(file);
       },
       "is a folder, not a save file",
       [&] {
         // remove deletes a folder only when it is empty, so this also relies on the run having
         // put nothing inside.
         fs::remove(file);
         fs::rename(dir / "kept.db", file);
       }},
      {"a link to nothing",
       [&] {
         fs::rename(file, dir / "kept.db");
         // Neither the target nor its folder "gone" exists. A run that wrote through the link
         // would have to create them, which is checked after each run.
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
    // Taken after make, so the comparison is with the spoiled state and not with the original
    // save.
    const auto before = Snapshot(save);
    const RunResult run = Start("--frames 130");
    EXPECT_EQ(run.exitCode, 0) << c.what << "\n" << run.output;
    const std::string line = "outpost: progress cannot be saved: '";
    const size_t at = run.output.find(line);
    ASSERT_NE(at, std::string::npos) << c.what << "\n" << run.output;
    // Searching again from one character past the first hit finds a second copy of the message, if
    // there is one.
    EXPECT_EQ(run.output.find(line, at + 1), std::string::npos) << "said twice: " << run.output;
    EXPECT_NE(run.output.find(c.reason), std::string::npos) << c.what << "\n" << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << "a second line for the same thing: " << run.output;
    EXPECT_NE(run.output.find("level 1 ready"), std::string::npos) << c.what << "\n" << run.output;
    EXPECT_EQ(Snapshot(save), before) << c.what << ": the save folder was touched";
    EXPECT_FALSE(fs::exists(dir / "gone")) << c.what;
    c.undo();
  }
}
TEST_F(Binary, AnInstalledCopyPlaysFromItsOwnPrefix) {
  const fs::path prefix = dir / "prefix";
  // Installs from the existing build folder into the test's own prefix, so nothing outside the
  // temporary folder is installed to.
  const RunResult install = RunCommand("'" + std::string(CMAKE_COMMAND) + "' --install '" + OUTPOST_BUILD_DIR +
                                       "' --prefix '" + prefix.string() + "' 2>&1");
  ASSERT_EQ(install.exitCode, 0) << install.output;
  for (const char* file :
       {"bin/outpost", "share/outpost/resources/Scenes/Game.json", "share/applications/outpost.desktop",
        "share/icons/hicolor/256x256/apps/outpost.png", "share/icons/hicolor/scalable/apps/outpost.svg"})
    EXPECT_TRUE(fs::exists(prefix / file)) << file;
  // Checks both directions: the windowed half must be there in a build that has it and must be
  // absent in one that does not.
  EXPECT_EQ(fs::exists(prefix / "libexec/outpost/outpost-desktop"), static_cast<bool>(OUTPOST_HAS_DESKTOP));
  std::ifstream entry(prefix / "share/applications/outpost.desktop");
  const std::string text(std::istreambuf_iterator<char>(entry), {});
  // The Exec line has to hold the full path under this prefix, in quotes. The Categories text has
  // no line break at its end, so further categories may follow it.
  for (const std::string& line :
       {std::string("Type=Application\n"), "Exec=\"" + (prefix / "bin/outpost").string() + "\"\n",
        std::string("Icon=outpost\n"), std::string("Categories=Game;")})
    EXPECT_NE(text.find(line), std::string::npos) << line << " in:\n" << text;

  // The source tree is still here, yet the installed copy reads what was installed with it.
  const std::string installed = "'" + (prefix / "bin/outpost").string() + "' ";
  // OUTPOST_RESOURCES is removed from the environment, as a value set by the caller could name
  // other content than the installed one.
  const RunResult version = RunCommand("env -u OUTPOST_RESOURCES " + installed + "--version --verbose 2>&1");
  EXPECT_NE(version.output.find("content: " + (prefix / "share/outpost/resources").string()), std::string::npos)
      << version.output;
  const RunResult run = RunCommand("env -u OUTPOST_RESOURCES " + installed + "--headless --frames 130 --save-dir '" +
                                   (dir / "save").string() + "' 2>&1");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("level 1 ready"), std::string::npos) << run.output;
}
TEST_F(Binary, ADamagedSaveIsMovedAsideWithOneLine) {
  fs::create_directories(dir / "save");
  // Plain text in place of a database, written and closed within this statement so that the run
  // finds the complete file.
  std::ofstream(dir / "save" / "progress.db") << "this is not a database at all, just some text";
  const RunResult run = Start("--frames 130");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  int lines = 0;
  std::istringstream said(run.output);
  // Counts lines and not hits: the comparison adds 1 for a line with the word in it, however often
  // it occurs there, and 0 for others.
  for (std::string line; std::getline(said, line);) lines += line.find("damaged") != std::string::npos;
  EXPECT_EQ(lines, 1) << "one line about the damaged save:\n" << run.output;
  EXPECT_NE(run.output.find("moved it aside"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
  int aside = 0;
  // Only the start of the new name is checked, as the rest is chosen by the binary. Exactly one
  // such file shows that the damaged save was kept and moved once.
  for (const auto& entry : fs::directory_iterator(dir / "save"))
    if (entry.path().filename().string().starts_with("progress.db.damaged-")) ++aside;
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
  // The script runs from inside the project with "b" as its build folder, which is why the failure
  // message names the log as b/build.log.
  const std::string build = "cd '" + project.string() + "' && '" + OUTPOST_SOURCE_DIR + "/scripts/quiet-build.sh' b";
  const RunResult ok = RunCommand(build + " 2>&1");
  EXPECT_EQ(ok.exitCode, 0) << ok.output;
  // RunCommand reads through a pipe, so the script does not see a terminal.
  EXPECT_EQ(ok.output, "") << "not on a terminal: nothing to show";
  std::ifstream log(project / "b" / "build.log");
  const std::string text(std::istreambuf_iterator<char>(log), {});
  // The link step is in the log although nothing was printed, so the quiet run still recorded its
  // details.
  EXPECT_NE(text.find("Linking C executable t"), std::string::npos) << text;

  // The undeclared name makes the compile fail, and it is also the word looked for below to show
  // that the compiler's own message gets through.
  std::ofstream(project / "main.c") << "int main(void) { return missing; }\n";
  const RunResult failed = RunCommand(build + " 2>&1");
  EXPECT_EQ(failed.exitCode, 1) << failed.output;
  EXPECT_NE(failed.output.find("FAILED: "), std::string::npos) << failed.output;
  EXPECT_NE(failed.output.find("missing"), std::string::npos) << "the compiler's message: " << failed.output;
  EXPECT_NE(failed.output.find("the build failed; the whole log is b/build.log"), std::string::npos) << failed.output;
}

// A copy of outpost without its windowed half (a build without the desktop front-end, a
// broken install) says what is missing instead of failing obscurely.
TEST_F(Binary, AWindowedRunWithoutTheDesktopHalfSaysWhatIsMissing) {
  fs::create_directories(dir / "bin");
  // Copies the one executable alone into a new folder, so the desktop half is not beside it.
  fs::copy_file(OUTPOST_BINARY, dir / "bin" / "outpost");
  // DISPLAY is set so that the run gets past the check for a display and as far as looking for the
  // desktop half.
  const RunResult run = RunCommand("DISPLAY=:12345 '" + (dir / "bin" / "outpost").string() + "' --save-dir '" +
                                   (dir / "save").string() + "' 2>&1");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("the windowed game (outpost-desktop) is not beside"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
  // The save folder exists from SetUp, so the file is what shows whether the run saved anything
  // before it stopped.
  EXPECT_FALSE(fs::exists(dir / "save" / "progress.db"));
}

}  // namespace
