#pragma once
// Runs the real outpost binary the way a player does: its own save folder, optionally other
// content, and a private X server for windowed runs.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/platform/VirtualDisplay.h"

namespace app_test {

namespace fs = std::filesystem;

struct RunResult {
  int exitCode;
  std::string output;
};

inline RunResult RunCommand(const std::string& command) {
  RunResult run{-1, ""};
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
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
    dir = fs::temp_directory_path() / ("outpost-app-test-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "save");
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the binary (headless unless `windowed`) with the test's save directory, after
  // `prefix` (environment settings), and collects everything it prints.
  RunResult Start(const std::string& args, const std::string& resources = "", bool windowed = false,
                  const std::string& prefix = "") const {
    std::string command = prefix;
    if (!resources.empty()) command += "OUTPOST_RESOURCES='" + resources + "' ";
    if (windowed) {
      // Mesa and D-Bus keep allocations until exit that a sanitizer build would call leaks.
      const char* asan = std::getenv("ASAN_OPTIONS");
      command += std::string("ASAN_OPTIONS='") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0' ";
      command += "DISPLAY=" + display->name() + " ";
    }
    command += std::string("'") + OUTPOST_BINARY + "' " + (windowed ? "" : "--headless ") + "--save-dir '" +
               (dir / "save").string() + "' " + args + " 2>&1";
    return RunCommand(command);
  }
  // Starts the private X server the windowed runs use (skips the test without Xvfb).
  bool StartDisplay(int width, int height) {
    if (!OUTPOST_HAS_DESKTOP) return false;  // a build without the desktop front-end
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) return false;
    std::string why;
    display = testing_support::VirtualDisplay::Start(width, height, &why);
    EXPECT_TRUE(display) << why;
    return display != nullptr;
  }

  std::unique_ptr<testing_support::VirtualDisplay> display;
  fs::path dir;
};

// Starts the binary for far more frames than the test waits for (headless, or in a window
// on `display`), waits until it says it is playing, sends `signal` and returns how it ended
// and what it printed.
inline RunResult StopWithSignal(const fs::path& save, int signal, const std::string& display = "") {
  int out[2];
  if (::pipe(out) != 0) return {-1, ""};
  const pid_t pid = ::fork();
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
  while (::read(out[0], &c, 1) == 1) {
    run.output += c;
    if (!signalled && (run.output.find("playing 100000000 frames headless\n") != std::string::npos ||
                       run.output.find("playing in a window") != std::string::npos)) {
      ::kill(pid, signal);
      signalled = true;
    }
  }
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

// The shipped resources with the segment of level 1 taken away.
inline fs::path ResourcesWithoutTheFirstSegment(const fs::path& dir) {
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

}  // namespace app_test
