/*
 * Drops lines below a process-wide minimum level and hands the rest to a single replaceable sink.
 * A capture installs itself as that sink and puts the previous one back when destroyed, so nested
 * captures must end in reverse order of creation.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

void DefaultSink(LogLevel level, std::string_view line) {
  // Indexed by the enum value, so the order must match LogLevel.
  static const char* kNames[] = {"debug", "info", "warning", "error"};
  if (level < LogLevel::Warning) return;
  std::fprintf(stderr, "[%s] %.*s\n", kNames[static_cast<int>(level)], static_cast<int>(line.size()), line.data());
}

Log::Sink& CurrentSink() {
  static Log::Sink sink = DefaultSink;
  return sink;
}

LogLevel& MinLevel() {
  static LogLevel level = LogLevel::Debug;
  return level;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  if (level < MinLevel()) return;
  // An empty sink discards the line; calling an empty std::function would throw.
  if (auto& sink = CurrentSink()) sink(level, line);
}

Log::Sink Log::SetSink(Sink sink) {
  Sink old = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return old;
}

void Log::SetMinLevel(LogLevel level) { MinLevel() = level; }

bool Log::Wants(LogLevel level) {
  if (level < MinLevel()) return false;
  const Sink& sink = CurrentSink();
  if (!sink) return false;
  // The default sink prints warnings and errors only.
  using Plain = void (*)(LogLevel, std::string_view);
  // Gives null unless the sink holds a plain function pointer, so a lambda sink counts as wanting
  // the line. With the default sink and minimum level Debug, Info passes the first test but yields
  // false here.
  const Plain* plain = sink.target<Plain>();
  if (plain && *plain == &DefaultSink) return level >= LogLevel::Warning;
  return true;
}

LogCapture::LogCapture() {
  // The sink holds this, so the capture must stay at one address while installed.
  previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (const auto& l : lines_) n += l.text == text ? 1 : 0;
  return n;
}

bool LogCapture::ContainsSubstring(std::string_view part) const {
  for (const auto& l : lines_)
    if (l.text.find(part) != std::string::npos) return true;
  return false;
}

int LogCapture::CountAtLeast(LogLevel level) const {
  int n = 0;
  for (const auto& l : lines_) n += l.level >= level ? 1 : 0;
  return n;
}

}  // namespace engine
