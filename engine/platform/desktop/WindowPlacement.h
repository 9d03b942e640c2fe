#pragma once
// The window's last size and position, kept in a one-line text file ("x y width height")
// so the next run opens where the player left it. A remembered place is only used when it
// still lies on one of the displays (a monitor may have gone since).

#include <optional>
#include <string>
#include <vector>

namespace engine::platform {

struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ScreenRect&) const = default;
};

std::optional<ScreenRect> ParsePlacement(const std::string& text);
std::string FormatPlacement(const ScreenRect& rect);

// Whether `rect` (the window's inside, in desktop points) lies wholly on one display and is
// at least the smallest playable size.
bool PlacementFits(const ScreenRect& rect, const std::vector<ScreenRect>& displays);

// File side: a missing or unreadable file gives nothing; saving never throws and reports
// failure by its result (a window place is not worth a message).
std::optional<ScreenRect> LoadPlacement(const std::string& path);
bool SavePlacement(const std::string& path, const ScreenRect& rect);

}  // namespace engine::platform
