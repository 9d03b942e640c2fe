#pragma once
// A private X server for tests that need a window: Xvfb picks a free display number itself
// (-displayfd, so parallel tests never race for one) and writes its messages into a private
// temporary folder. The test judges the program it runs, never the wrapper's own clean-up.

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace testing_support {

class VirtualDisplay {
 public:
  // Null (and *why) when Xvfb is missing or does not come up.
  static std::unique_ptr<VirtualDisplay> Start(int width, int height, std::string* why) {
    std::unique_ptr<VirtualDisplay> d(new VirtualDisplay());
    char folder[] = "/tmp/outpost-xvfb-XXXXXX";
    if (!::mkdtemp(folder)) {
      *why = "cannot make a temporary folder";
      return nullptr;
    }
    d->folder_ = folder;
    int fds[2];
    if (::pipe(fds) != 0) {
      *why = "cannot make a pipe";
      return nullptr;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string log = (d->folder_ / "xvfb.log").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
      // A test that crashes takes its server with it instead of leaving it running.
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      ::close(fds[0]);
      const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (out >= 0) {
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
      }
      ::setenv("TMPDIR", d->folder_.c_str(), 1);
      const std::string fd = std::to_string(fds[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
               static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    if (pid < 0) {
      ::close(fds[0]);
      *why = "cannot fork";
      return nullptr;
    }
    d->pid_ = pid;
    // Xvfb writes the display number once it accepts clients; end of file means it died.
    std::string number;
    char c = 0;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (number.empty()) {
      std::ifstream in(log);
      *why = "Xvfb did not start: " + std::string(std::istreambuf_iterator<char>(in), {});
      return nullptr;
    }
    d->name_ = ":" + number;
    return d;
  }

  ~VirtualDisplay() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // ":N", for DISPLAY.
  const std::string& name() const { return name_; }

 private:
  VirtualDisplay() = default;
  pid_t pid_ = -1;
  std::filesystem::path folder_;
  std::string name_;
};

}  // namespace testing_support
