#pragma once
// A recorded autoplay: the seed, the fingerprint of the content it ran on, the options, every
// input event with the frame it was fed on, and a checksum of the world every 60 frames.
// Replaying feeds the same events on the same frames and compares the checksums.
//
// A text file, one record a line (a file is checked on reading: fingers, keys and levels in
// range, frames in order): "frame F D|M|U|C X Y ID" (pointer), "frame F K KEY 0|1"
// (key), "frame F L LEVEL" (the saved level set between levels), "check F HASH".

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace autoplay {

inline constexpr int kCheckEvery = 60;  // frames between two world checksums

struct TapeEvent {
  long long frame = 0;
  char kind = 'M';  // D down, M move, U up, C cancel, K key, L saved level
  float x = 0, y = 0;
  int id = 0;         // pointer id; key code for K; the level for L
  bool down = false;  // K: pressed or released
  bool operator==(const TapeEvent&) const = default;
};

struct TapeCheck {
  long long frame = 0;
  std::uint64_t hash = 0;
};

struct Tape {
  std::uint64_t seed = 1;
  std::string content;  // the content fingerprint of the recording build
  int firstLevel = 1, lastLevel = 1;
  std::string skill;
  long long frames = 0;  // frames played
  std::vector<TapeEvent> events;
  std::vector<TapeCheck> checks;

  // False with `error` set when the file cannot be written.
  bool Save(const std::string& path, std::string& error) const;
  // Null with `error` naming the line when the file cannot be read or is malformed.
  static std::optional<Tape> Load(const std::string& path, std::string& error);
};

}  // namespace autoplay
