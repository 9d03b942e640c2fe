#pragma once
// Command-line options of the outpost binary.

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
  bool headless = false;
  bool help = false;
  bool dev = false;  // development build on the desktop editor platform
  bool fullscreen = false;
  int frames = -1;  // -1: run until quit (headless: a default number of frames)
  std::uint64_t seed = 1;
  std::optional<std::string> saveDir;
  std::optional<int> level;  // start with the saved level set to this
  std::optional<std::string> screenshot;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the arguments were fine
};

ParseResult ParseOptions(int argc, const char* const* argv);
const char* UsageText();

}  // namespace app
