/*
 * Saves a recorded run as text, one record to a line, and reads it back. Save writes the header
 * records, then events and checks merged by frame. Load goes by the first word of each line, so it
 * does not depend on that merging, but it does insist that events come in frame order. Both share
 * IsPointer to agree on which fields an event has, so a new event kind must be added to both.
 */
#include "autoplay/Tape.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace autoplay {
namespace {

// Load compares the whole first line with this, so changing the text makes it refuse tapes saved
// before.
constexpr const char* kMagic = "outpost-replay 1";

// Floats round-trip exactly with nine significant digits.
std::string Float(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
  return text;
}

bool IsPointer(char k) { return k == 'D' || k == 'M' || k == 'U' || k == 'C'; }

}  // namespace

bool Tape::Save(const std::string& path, std::string& error) const {
  std::ofstream out(path, std::ios::trunc);
  if (!out) {
    error = "cannot write " + path;
    return false;
  }
  out << kMagic << "\nseed " << seed << "\ncontent " << content << "\nlevels " << firstLevel << ' ' << lastLevel
      << "\nskill " << skill << "\nframes " << frames << '\n';
  // Events and checks interleaved in frame order, so the file reads as the game went.
  size_t c = 0;
  // The index c lives outside the lambda, so each call goes on where the last one stopped and no
  // check is written twice. This relies on the checks being in frame order.
  auto flushChecks = [&](long long upTo) {
    for (; c < checks.size() && checks[c].frame <= upTo; ++c) {
      char hash[20];
      std::snprintf(hash, sizeof hash, "%016" PRIx64, checks[c].hash);
      out << "check " << checks[c].frame << ' ' << hash << '\n';
    }
  };
  for (const TapeEvent& e : events) {
    // Stops one frame short, so a check of frame 60 comes after the events of frame 60 and before
    // those of frame 61.
    flushChecks(e.frame - 1);
    out << "frame " << e.frame << ' ' << e.kind;
    if (IsPointer(e.kind))
      out << ' ' << Float(e.x) << ' ' << Float(e.y) << ' ' << e.id;
    else if (e.kind == 'K')
      out << ' ' << e.id << ' ' << (e.down ? 1 : 0);
    else
      out << ' ' << e.id;
    out << '\n';
  }
  // Writes the checks left after the last event, up to the tape's frame count.
  flushChecks(frames);
  out.flush();
  if (!out) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

std::optional<Tape> Tape::Load(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  Tape tape;
  std::string line;
  int number = 0;
  // Returns an empty optional, so a caller can report and leave in one statement; the message
  // carries the current line number.
  auto fail = [&](const std::string& why) {
    error = path + ":" + std::to_string(number) + ": " + why;
    return std::nullopt;
  };
  if (!std::getline(in, line) || line != kMagic) {
    number = 1;
    return fail("not an outpost replay");
  }
  number = 1;
  while (std::getline(in, line)) {
    ++number;
    // Blank lines are skipped but already counted, so the numbers in messages match the file.
    if (line.empty()) continue;
    std::istringstream s(line);
    std::string word;
    s >> word;
    bool ok = true;
    if (word == "seed") {
      ok = static_cast<bool>(s >> tape.seed);
    } else if (word == "content") {
      ok = static_cast<bool>(s >> tape.content);
    } else if (word == "levels") {
      ok = static_cast<bool>(s >> tape.firstLevel >> tape.lastLevel);
    } else if (word == "skill") {
      ok = static_cast<bool>(s >> tape.skill);
    } else if (word == "frames") {
      ok = static_cast<bool>(s >> tape.frames);
    } else if (word == "check") {
      TapeCheck c;
      std::string hash;
      ok = static_cast<bool>(s >> c.frame >> hash);
      if (ok) {
        char* end = nullptr;
        c.hash = std::strtoull(hash.c_str(), &end, 16);
        // The hash must be exactly 16 characters and be read to its end: a shortened "00ff" is
        // refused.
        ok = end && *end == '\0' && hash.size() == 16;
      }
      if (ok) tape.checks.push_back(c);
    } else if (word == "frame") {
      TapeEvent e;
      std::string kind;
      ok = static_cast<bool>(s >> e.frame >> kind) && kind.size() == 1;
      if (ok) {
        e.kind = kind[0];
        if (IsPointer(e.kind)) {
          ok = static_cast<bool>(s >> e.x >> e.y >> e.id);
        } else if (e.kind == 'K') {
          int down = 0;
          ok = static_cast<bool>(s >> e.id >> down);
          e.down = down != 0;
        } else if (e.kind == 'L') {
          ok = static_cast<bool>(s >> e.id);
        } else {
          ok = false;
        }
      }
      // What a file may ask of the game: a finger or mouse button, a key, a real level.
      if (ok && IsPointer(e.kind)) ok = std::isfinite(e.x) && std::isfinite(e.y) && e.id >= -3 && e.id <= 9;
      if (ok && e.kind == 'K') ok = e.id > 0 && e.id < 256;
      if (ok && e.kind == 'L') ok = e.id >= 1 && e.id <= 9999;
      if (ok && e.frame < 0) ok = false;
      // Several events may share a frame; only a step back is refused.
      if (ok && !tape.events.empty() && e.frame < tape.events.back().frame) return fail("events out of frame order");
      if (ok) tape.events.push_back(e);
    } else {
      return fail("unknown record '" + word + "'");
    }
    std::string rest;
    // A word left over after the expected fields also spoils the record: "seed 5 6" fails although
    // the 5 was read.
    if (!ok || (s >> rest)) return fail("malformed '" + word + "' record");
  }
  return tape;
}

}  // namespace autoplay
