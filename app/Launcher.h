#pragma once
// How the outpost binary finds its other half and its content. The desktop front-end (SDL2,
// SDL2_mixer with its sound servers, OpenGL) lives in a second binary, outpost-desktop, so
// headless runs, --help and --version never load those libraries; a windowed run is handed
// over to it with the same arguments.

#include <filesystem>
#include <optional>
#include <string>

namespace app {

// A display to open a window on ($DISPLAY or $WAYLAND_DISPLAY).
bool HasDisplay();
// The text printed when there is none.
const char* NoDisplayText();

// Where outpost-desktop is for the binary at `self`: beside it (a build tree) or in
// ../libexec/outpost (an installed prefix).
std::optional<std::filesystem::path> FindDesktopBinary(const std::filesystem::path& self);
// Replaces this process with the desktop binary, passing argv on; returns (with the reason
// printed) only when that cannot be done.
int ExecDesktop(char** argv);

// An installed copy reads the content installed with it (share/outpost/resources under its
// prefix) rather than a source tree the build happened to come from; OUTPOST_RESOURCES, when
// set, still wins. Call before anything reads resources.
void UseInstalledResources();
// The folder of the installed content for the binary at `self`, if there is one.
std::optional<std::filesystem::path> InstalledResources(const std::filesystem::path& self);

// This binary's own path.
std::filesystem::path SelfPath();

}  // namespace app
