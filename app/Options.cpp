/*
 * Turns argv into an Options value or one line of error text, without printing or exiting itself.
 * ParseOptions walks the arguments once, fetching values through needValue and converting numbers
 * with ParseNumber, and stops at the first mistake. Rules that join two options are checked after
 * the walk, so the order on the command line does not matter to them. The options count only while
 * the error is empty, because some fields are written even when their value is refused.
 */
#include "app/Options.h"

#include <charconv>
#include <string_view>

namespace app {
namespace {

// True only when the whole text is one number that fits T. No leading space or plus sign is
// accepted, and no minus for an unsigned T, so a seed of -1 is refused.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The error code catches empty, non-numeric and out-of-range text; the end pointer catches a
  // tail. For 12x, out becomes 12 but p stops at the x, so the answer is false.
  return ec == std::errc() && p == text.data() + text.size();
}

// Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "'" + std::string.
std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.append(1, '\'').append(text).append(1, '\'');
  return quoted;
}

}  // namespace

// Returns a literal, so the pointer stays valid and is not freed. Defaults and ranges are written
// out by hand: a change in Options or kLastLevel needs the same change here.
const char* UsageText() {
  return "usage: outpost [options]\n"
         "  --headless          run without a window (no display needed)\n"
         "  --frames N          run N frames, then exit\n"
         "  --seed S            seed of the world's random numbers (default 1)\n"
         "  --save-dir DIR      where progress is saved (default $XDG_DATA_HOME/outpost)\n"
         "  --level N           start with the saved level set to N, 1 to 9999 (development aid)\n"
         "  --dev               development build: rewarded videos are granted at once\n"
         "  --fullscreen        open the window full screen (the game centred, bars at the sides)\n"
         "  --fill              use the whole window or screen instead of the portrait frame\n"
         "  --mute              play without sound\n"
         "  --screenshot FILE   write a frame as a PNG and exit: the first frame after loading,\n"
         "                      or frame N with --frames N (needs a display)\n"
         "  --autoplay          a bot plays the levels headless from the start menu\n"
         "  --levels A-B        the levels it plays (default 1-90; one number: that level)\n"
         "  --skill S           novice, average, expert, or all three in turn (default average)\n"
         "  --report DIR        write levels.csv, summary.json, report.md and plots into DIR\n"
         "  --record FILE       save the seed, the content fingerprint and the bot's input\n"
         "  --replay FILE       play a recorded game again and check it frame by frame\n"
         "  --verbose           more detail in the summary and the libraries' own messages\n"
         "  --version           the game's version and the fingerprint of its content\n"
         "  --help              this text\n";
}

// A repeated option overwrites its earlier value. --help and --version only set a flag and the
// walk goes on, so a bad argument after --help still ends in an error.
ParseResult ParseOptions(int argc, const char* const* argv) {
  ParseResult r;
  // A value that looks like an option is a forgotten value (`--frames --save-dir DIR`).
  auto needValue = [&](int& i, std::string_view flag) -> const char* {
    if (i + 1 >= argc) {
      r.error = std::string(flag) + " needs a value";
      return nullptr;
    }
    const std::string_view next = argv[i + 1];
    // Only a double dash counts as an option; a value such as -5 passes and is left to its own
    // option's check.
    if (next.starts_with("--")) {
      r.error = std::string(flag) + " needs a value, not the option " + Quoted(next);
      return nullptr;
    }
    // Moves the caller's i onto the value, so the loop's ++i steps past it: in --frames 60 --mute,
    // i goes from 1 to 2 here and the loop continues at 3.
    return argv[++i];
  };
  for (int i = 1; i < argc && r.error.empty(); ++i) {
    const std::string_view a = argv[i];
    if (a == "--headless") {
      r.options.headless = true;
    } else if (a == "--help" || a == "-h") {
      r.options.help = true;
    } else if (a == "--version") {
      r.options.version = true;
    } else if (a == "--verbose") {
      r.options.verbose = true;
    } else if (a == "--dev") {
      r.options.dev = true;
    } else if (a == "--fullscreen") {
      r.options.fullscreen = true;
    } else if (a == "--fill") {
      r.options.fill = true;
    } else if (a == "--mute") {
      r.options.mute = true;
    } else if (a == "--frames") {
      // A null v means needValue has already set the error. -1 parses but is refused, so the
      // unlimited default comes only from leaving the option out.
      if (const char* v = needValue(i, a); v && (!ParseNumber(v, r.options.frames) || r.options.frames < 0))
        r.error = "--frames needs a whole number of frames, not " + Quoted(v);
    } else if (a == "--seed") {
      if (const char* v = needValue(i, a); v && !ParseNumber(v, r.options.seed))
        r.error = "--seed needs a whole number, not " + Quoted(v);
    } else if (a == "--level") {
      int level = 0;
      if (const char* v = needValue(i, a)) {
        if (!ParseNumber(v, level) || level < kFirstLevel || level > kLastLevel)
          r.error = "--level needs a level from " + std::to_string(kFirstLevel) + " to " + std::to_string(kLastLevel) +
                    ", not " + Quoted(v);
        else
          r.options.level = level;
      }
    } else if (a == "--autoplay") {
      r.options.autoplay = true;
    } else if (a == "--levels") {
      if (const char* v = needValue(i, a)) {
        const std::string_view text = v;
        const size_t dash = text.find('-');
        int first = 0, last = 0;
        // One number stands for both ends: 7 gives 7 to 7, the comma expression copying first into
        // last and yielding true. 3-12 splits at index 1 into 3 and 12. A leading dash leaves an
        // empty first half, which ParseNumber refuses.
        const bool ok = dash == std::string_view::npos
                            ? ParseNumber(text, first) && (last = first, true)
                            : ParseNumber(text.substr(0, dash), first) && ParseNumber(text.substr(dash + 1), last);
        // Because first may not exceed last, one lower and one upper test keep both ends in range.
        if (!ok || first < kFirstLevel || last > kLastLevel || first > last)
          r.error = "--levels needs A-B with " + std::to_string(kFirstLevel) +
                    " <= A <= B <= " + std::to_string(kLastLevel) + ", not " + Quoted(v);
        r.options.levelsFirst = first;
        r.options.levelsLast = last;
      }
    } else if (a == "--skill") {
      if (const char* v = needValue(i, a)) {
        const std::string_view s = v;
        if (s != "novice" && s != "average" && s != "expert" && s != "all")
          r.error = "--skill needs novice, average, expert or all, not " + Quoted(v);
        r.options.skill = v;
      }
    } else if (a == "--report") {
      if (const char* v = needValue(i, a)) r.options.report = v;
    } else if (a == "--record") {
      if (const char* v = needValue(i, a)) r.options.record = v;
    } else if (a == "--replay") {
      if (const char* v = needValue(i, a)) r.options.replay = v;
    } else if (a == "--save-dir") {
      if (const char* v = needValue(i, a)) r.options.saveDir = v;
    } else if (a == "--screenshot") {
      if (const char* v = needValue(i, a)) r.options.screenshot = v;
    } else {
      r.error = "unknown option " + Quoted(a);
    }
  }
  // A headless run draws nothing, so it has no picture to write.
  if (r.error.empty() && r.options.headless && r.options.screenshot)
    r.error = "--screenshot needs a window; it cannot be used with --headless";
  const Options& o = r.options;
  if (r.error.empty() && !o.autoplay && (o.report || o.record))
    r.error = std::string(o.report ? "--report" : "--record") + " needs --autoplay";
  // As --report and --record need --autoplay, this also keeps them out of a replay.
  if (r.error.empty() && o.autoplay && o.replay)
    r.error = "--replay plays a recorded game; it cannot be used with --autoplay";
  if (r.error.empty() && o.record && o.skill == "all") r.error = "--record keeps one game; use one --skill, not all";
  if (r.error.empty() && (o.autoplay || o.replay) && o.screenshot)
    r.error = "--screenshot needs a window; the autoplay runs headless";
  return r;
}

}  // namespace app
