/*
 * Works out paths from the running binary's own location, then either replaces the process with
 * the desktop binary or points an environment variable at the installed content. Lookups report
 * failure as an empty path or optional, and ExecDesktop turns that into a message and exit code 1.
 */
#include "app/Launcher.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace app {
namespace fs = std::filesystem;

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display.
  return (x && *x) || (wayland && *wayland);
}

const char* NoDisplayText() {
  return "outpost: no display found. Run headless with `./play --headless --frames 600`,\n"
         "or under a virtual display with `xvfb-run ./play`.\n";
}

fs::path SelfPath() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self;
}

std::optional<fs::path> FindDesktopBinary(const fs::path& self) {
  const fs::path dir = self.parent_path();
  // The neighbour wins over the installed copy. For /usr/bin/outpost the second candidate is
  // /usr/libexec/outpost/outpost-desktop.
  for (const fs::path& candidate : {dir / "outpost-desktop", dir.parent_path() / "libexec/outpost/outpost-desktop"})
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  return std::nullopt;
}

int ExecDesktop(char** argv) {
  const fs::path self = SelfPath();
  const std::optional<fs::path> desktop = FindDesktopBinary(self);
  if (!desktop) {
    std::fprintf(stderr,
                 "outpost: the windowed game (outpost-desktop) is not beside %s nor in ../libexec/outpost;\n"
                 "run headless with --headless, or rebuild with the desktop front-end\n",
                 self.c_str());
    return 1;
  }
  ::execv(desktop->c_str(), argv);
  // Reached only when execv failed, as success never returns; errno still holds its reason.
  std::fprintf(stderr, "outpost: cannot start %s: %s\n", desktop->c_str(), std::strerror(errno));
  return 1;
}

std::optional<fs::path> InstalledResources(const fs::path& self) {
  std::error_code ec;
  // bin/outpost and libexec/outpost/outpost-desktop sit one and two folders below the prefix.
  const fs::path bin = self.parent_path();
  for (const fs::path& prefix : {bin.parent_path(), bin.parent_path().parent_path()}) {
    const fs::path candidate = prefix / "share/outpost/resources";
    // Testing for a file inside, not just the folder, passes over an empty resources directory.
    if (fs::is_regular_file(candidate / "Scenes/Game.json", ec)) return candidate;
  }
  return std::nullopt;
}

void UseInstalledResources() {
  if (const char* set = std::getenv("OUTPOST_RESOURCES"); set && *set) return;
  // The overwrite flag 1 is needed because an empty OUTPOST_RESOURCES gets this far and would
  // otherwise stay empty.
  if (const auto installed = InstalledResources(SelfPath())) ::setenv("OUTPOST_RESOURCES", installed->c_str(), 1);
}

}  // namespace app
