#pragma once
// A sound loaded by resource path: its format facts (channels, rate, length) read from the
// file, and the file's bytes for the backend that plays it. WAV files are parsed here; for
// Ogg files (Vorbis or Opus) only the headers are read, which is enough to know the length;
// decoding is the playing backend's business. Every size in a file is checked against the
// bytes actually there, so a damaged file is refused rather than read past its end.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class AudioFormat { Wav, OggVorbis, OggOpus, Silent };

struct AudioInfo {
  AudioFormat format = AudioFormat::Silent;
  int channels = 0;
  int frequency = 0;           // samples per second per channel
  int bitsPerSample = 0;       // WAV only
  bool floatSamples = false;   // WAV only
  std::uint64_t frames = 0;    // samples per channel
  std::size_t dataOffset = 0;  // WAV: where the samples start in the file
  std::size_t dataSize = 0;    // WAV: bytes of samples
  double length() const { return frequency > 0 ? static_cast<double>(frames) / frequency : 0.0; }
};

// false (and *error says why) for anything that is not a well-formed file of that kind.
bool ParseWav(std::string_view bytes, AudioInfo& out, std::string* error);
bool ParseOgg(std::string_view bytes, AudioInfo& out, std::string* error);

class AudioClip {
 public:
  AudioClip(std::string name, AudioInfo info, std::shared_ptr<const std::string> bytes);

  // Recognises the format by its magic bytes; null (and *error) when unreadable.
  static std::shared_ptr<AudioClip> FromBytes(std::string name, std::string bytes, std::string* error);
  // A clip with no data of the given length, for tests and placeholders.
  static std::shared_ptr<AudioClip> Silent(std::string name, double seconds, int frequency = 44100);

  const std::string& name() const { return name_; }
  const AudioInfo& info() const { return info_; }
  AudioFormat format() const { return info_.format; }
  int channels() const { return info_.channels; }
  int frequency() const { return info_.frequency; }
  std::uint64_t samples() const { return info_.frames; }
  float length() const { return static_cast<float>(info_.length()); }
  // The whole file as loaded (empty for silent clips).
  const std::string& bytes() const { return *bytes_; }

 private:
  std::string name_;
  AudioInfo info_;
  std::shared_ptr<const std::string> bytes_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
