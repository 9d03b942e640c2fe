#pragma once
// Command-line options of the outpost binary.

#include <cstdint>
#include <optional>
#include <string>

namespace app {

// The levels a player can be sent to. The tables repeat every 90 levels, so the cap is far
// beyond any real play; it keeps "the next level" and the level's health scaling in range.
inline constexpr int kFirstLevel = 1;
inline constexpr int kLastLevel = 9999;

struct Options {
  bool headless = false;
  bool help = false;
  bool version = false;
  bool verbose = false;  // the summary in developer terms, and the libraries' own diagnostics
  bool dev = false;      // development build on the desktop editor platform
  bool fullscreen = false;
  bool fill = false;  // use the whole window or screen instead of the centred portrait frame
  bool mute = false;  // open no sound device
  int frames = -1;    // -1: run until quit (headless: a default number of frames)
  std::uint64_t seed = 1;
  std::optional<std::string> saveDir;
  std::optional<int> level;  // start with the saved level set to this
  std::optional<std::string> screenshot;
  // The autoplay: a bot plays levels first to last (--levels A-B) at a skill, or replays a
  // recorded game.
  bool autoplay = false;
  int levelsFirst = 1, levelsLast = 90;
  std::string skill = "average";  // novice, average, expert or all
  std::optional<std::string> report, record, replay;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the arguments were fine
};

ParseResult ParseOptions(int argc, const char* const* argv);
const char* UsageText();

}  // namespace app
