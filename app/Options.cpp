#include "app/Options.h"

#include <charconv>
#include <string_view>

namespace app {
namespace {

template <class T>
bool ParseNumber(std::string_view text, T& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}

}  // namespace

const char* UsageText() {
  return "usage: outpost [options]\n"
         "  --headless          run without a window (no display needed)\n"
         "  --frames N          run N frames, then exit\n"
         "  --seed S            seed of the world's random numbers (default 1)\n"
         "  --save-dir DIR      where progress is saved (default $XDG_DATA_HOME/outpost)\n"
         "  --level N           start with the saved level set to N (development aid)\n"
         "  --dev               development build: rewarded videos are granted at once\n"
         "  --fullscreen        open the window full screen\n"
         "  --screenshot FILE   render --frames N frames and write the last one as a PNG\n"
         "  --help              this text\n";
}

ParseResult ParseOptions(int argc, const char* const* argv) {
  ParseResult r;
  auto needValue = [&](int& i, std::string_view flag) -> const char* {
    if (i + 1 >= argc) {
      r.error = std::string(flag) + " needs a value";
      return nullptr;
    }
    return argv[++i];
  };
  for (int i = 1; i < argc && r.error.empty(); ++i) {
    const std::string_view a = argv[i];
    if (a == "--headless") {
      r.options.headless = true;
    } else if (a == "--help" || a == "-h") {
      r.options.help = true;
    } else if (a == "--dev") {
      r.options.dev = true;
    } else if (a == "--fullscreen") {
      r.options.fullscreen = true;
    } else if (a == "--frames") {
      if (const char* v = needValue(i, a); v && (!ParseNumber(v, r.options.frames) || r.options.frames < 0))
        r.error = "--frames needs a whole number of frames, not '" + std::string(v) + "'";
    } else if (a == "--seed") {
      if (const char* v = needValue(i, a); v && !ParseNumber(v, r.options.seed))
        r.error = "--seed needs a whole number, not '" + std::string(v) + "'";
    } else if (a == "--level") {
      int level = 0;
      if (const char* v = needValue(i, a)) {
        if (!ParseNumber(v, level) || level < 1)
          r.error = "--level needs a level number of 1 or more, not '" + std::string(v) + "'";
        else
          r.options.level = level;
      }
    } else if (a == "--save-dir") {
      if (const char* v = needValue(i, a)) r.options.saveDir = v;
    } else if (a == "--screenshot") {
      if (const char* v = needValue(i, a)) r.options.screenshot = v;
    } else {
      r.error = "unknown option '" + std::string(a) + "'";
    }
  }
  return r;
}

}  // namespace app
