/*
 * Reads, checks and writes a window rectangle as one line of text. Loading passes the whole file
 * to the parser, which gives a full rectangle or nothing; whether it fits the present displays is
 * a separate test that the caller has to make.
 */
#include "engine/platform/desktop/WindowPlacement.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/platform/desktop/GameFrame.h"

namespace engine::platform {

std::optional<ScreenRect> ParsePlacement(const std::string& text) {
  ScreenRect r;
  int* fields[] = {&r.x, &r.y, &r.width, &r.height};
  const char* p = text.data();
  const char* end = text.data() + text.size();
  for (int* field : fields) {
    while (p < end && *p == ' ') ++p;
    // from_chars skips no blanks, hence the loop before it, and reports a number too large for int
    // as an error.
    auto [next, ec] = std::from_chars(p, end, *field);
    if (ec != std::errc() || next == p) return std::nullopt;
    p = next;
  }
  while (p < end && (*p == ' ' || *p == '\n' || *p == '\r')) ++p;
  if (p != end || r.width <= 0 || r.height <= 0) return std::nullopt;
  return r;
}

std::string FormatPlacement(const ScreenRect& r) {
  return std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.width) + " " +
         std::to_string(r.height) + "\n";
}

bool PlacementFits(const ScreenRect& r, const std::vector<ScreenRect>& displays) {
  if (r.width < kSmallestWindow.width || r.height < kSmallestWindow.height) return false;
  for (const ScreenRect& d : displays) {
    // Summed in 64 bits, since a parsed x near the int limit plus the width would overflow.
    const long long right = static_cast<long long>(r.x) + r.width, bottom = static_cast<long long>(r.y) + r.height;
    if (r.x >= d.x && r.y >= d.y && right <= static_cast<long long>(d.x) + d.width &&
        bottom <= static_cast<long long>(d.y) + d.height)
      return true;
  }
  return false;
}

std::optional<ScreenRect> LoadPlacement(const std::string& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return ParsePlacement(text.str());
}

bool SavePlacement(const std::string& path, const ScreenRect& rect) {
  // Written beside and renamed over, so a crash mid-write never leaves half a line.
  const std::string temporary = path + ".new";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << FormatPlacement(rect);
    // A failed open also shows up here, as the stream is already in a failed state. The block then
    // closes the file before the rename, which Windows can refuse for an open file.
    if (!out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  return !ec;
}

}  // namespace engine::platform
