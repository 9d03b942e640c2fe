/*
 * Draws one status line over itself on a terminal and ends it with a newline once, on Finish or on
 * destruction.
 */
#include "autoplay/ProgressBar.h"

#include <algorithm>

namespace autoplay {

ProgressBar::ProgressBar(bool enabled, std::FILE* out)
    : enabled_(enabled), out_(out), start_(std::chrono::steady_clock::now()) {}

ProgressBar::~ProgressBar() { Finish(); }

double ProgressBar::WallSeconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

std::string ProgressBar::Line(const std::string& label, int done, int planned, int wins, double simulatedSeconds,
                              double wallSeconds, int width) {
  // With nothing planned the bar stays empty; the clamp keeps the filled part between 0 and width,
  // so the count of dots below cannot go negative.
  const double share = planned > 0 ? std::clamp(static_cast<double>(done) / planned, 0.0, 1.0) : 0.0;
  // Rounds to the nearest mark: 3 of 10 at width 24 is 7.2, so 7 marks and 17 dots.
  const int filled = static_cast<int>(share * width + 0.5);
  std::string bar(static_cast<size_t>(filled), '#');
  bar.append(static_cast<size_t>(width - filled), '.');
  char text[256];
  const double speed = wallSeconds > 0 ? simulatedSeconds / wallSeconds : 0;
  std::snprintf(text, sizeof text, "%s [%s] %d/%d levels, %d won, %.1f min simulated, %.0fx real time", label.c_str(),
                bar.c_str(), done, planned, wins, simulatedSeconds / 60.0, speed);
  return text;
}

void ProgressBar::Show(const std::string& label, int done, int planned, int wins, double simulatedSeconds) {
  if (!enabled_) return;
  // The escape code erases what a longer earlier line left behind.
  std::fprintf(out_, "\r%s\x1b[K", Line(label, done, planned, wins, simulatedSeconds, WallSeconds()).c_str());
  std::fflush(out_);
  drawn_ = true;
}

void ProgressBar::Finish() {
  if (!enabled_ || !drawn_) return;
  std::fputc('\n', out_);
  std::fflush(out_);
  drawn_ = false;
}

}  // namespace autoplay
