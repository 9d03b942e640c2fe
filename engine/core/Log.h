#pragma once
// Process-wide log with levels. Game code writes short fixed lines ("data error",
// "FSM ERROR: ...") that tests assert exactly, so a capture sink records them verbatim.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Write(LogLevel level, std::string_view line);
  static void Debug(std::string_view line) { Write(LogLevel::Debug, line); }
  static void Info(std::string_view line) { Write(LogLevel::Info, line); }
  static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
  static void Error(std::string_view line) { Write(LogLevel::Error, line); }

  // Replaces the sink (the default prints warnings and errors to stderr); returns the old one.
  static Sink SetSink(Sink sink);
  // Lines below this level are dropped before reaching the sink.
  static void SetMinLevel(LogLevel level);
  // Whether a line of this level would reach anything that keeps or prints it: callers that
  // build a line only for the log (a costly or allocating text) skip it when not.
  static bool Wants(LogLevel level);
};

// Collects every line written while it is alive (and still forwards nothing): the test side
// of the log. Nested captures restore the previous sink when they end.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  bool Contains(std::string_view text) const;  // some line equals text
  int Count(std::string_view text) const;      // lines equal to text
  bool ContainsSubstring(std::string_view part) const;
  int CountAtLeast(LogLevel level) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  Log::Sink previous_;
};

}  // namespace engine
