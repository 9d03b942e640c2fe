/*
 * Reads the format facts of a sound from its raw bytes. FromBytes picks a parser by the first four
 * bytes, and the parser fills an AudioInfo only when the whole check succeeds. ParseWav walks the
 * chunks from the front; ParseOgg reads the first page for the format and then searches from the
 * back for the final position. The bytes are kept unchanged beside the facts, and WAV sample data
 * is described by an offset and a size into them.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {
namespace {

// Little-endian reads: bytes 0x44 0xAC give 0xAC44, which is 44100. The casts to unsigned char
// keep bytes from 0x80 up from being sign-extended. Nothing here checks bounds, so callers must
// first make sure that the bytes are there.
std::uint32_t U16(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
}
std::uint32_t U32(std::string_view b, std::size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }
std::uint64_t U64(std::string_view b, std::size_t at) {
  return static_cast<std::uint64_t>(U32(b, at)) | static_cast<std::uint64_t>(U32(b, at + 4)) << 32;
}

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

constexpr std::uint32_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

}  // namespace

// `out` is written only on success. Format and data chunks may come in either order, because the
// frame count is worked out after the walk; unknown chunks are skipped.
bool ParseWav(std::string_view b, AudioInfo& out, std::string* error) {
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return Fail(error, "not a RIFF/WAVE file");
  bool haveFormat = false, haveData = false;
  AudioInfo info;
  info.format = AudioFormat::Wav;
  std::uint32_t blockAlign = 0;
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::string_view id = b.substr(at, 4);
    std::size_t size = U32(b, at + 4);
    const std::size_t body = at + 8;
    const std::size_t left = b.size() - body;
    // Comparing with the bytes left, rather than adding size to the offset, keeps a huge size from
    // the file out of the sum.
    if (size > left) {
      // Writers that stream often leave the data size unset; everything present is data.
      if (id != "data") return Fail(error, "chunk '" + std::string(id) + "' runs past the end of the file");
      size = left;
    }
    if (id == "fmt ") {
      if (size < 16) return Fail(error, "format chunk too short");
      std::uint32_t tag = U16(b, body);
      info.channels = static_cast<int>(U16(b, body + 2));
      const std::uint32_t rate = U32(b, body + 4);
      blockAlign = U16(b, body + 12);
      info.bitsPerSample = static_cast<int>(U16(b, body + 14));
      if (tag == kExtensible) {
        if (size < 40) return Fail(error, "extensible format chunk too short");
        // An extensible header carries the real encoding here, so the tag is replaced before the
        // encoding check below.
        tag = U16(b, body + 24);  // first bytes of the sub-format GUID
      }
      if (tag != kPcm && tag != kFloat) return Fail(error, "unsupported sample encoding " + std::to_string(tag));
      info.floatSamples = tag == kFloat;
      const int bits = info.bitsPerSample;
      const bool bitsOk =
          info.floatSamples ? (bits == 32 || bits == 64) : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
      if (!bitsOk) return Fail(error, "unsupported sample size " + std::to_string(bits));
      if (info.channels < 1 || info.channels > 8) return Fail(error, "unsupported channel count");
      if (rate < 1 || rate > 384000) return Fail(error, "unsupported sample rate");
      info.frequency = static_cast<int>(rate);
      // Stereo 16-bit needs 2 * 16 / 8 = 4 bytes per frame. As channels and bits were checked
      // above, a match also proves blockAlign is not zero, which the division at the end relies
      // on.
      if (blockAlign != static_cast<std::uint32_t>(info.channels * bits / 8))
        return Fail(error, "block size does not match channels and sample size");
      haveFormat = true;
    } else if (id == "data" && !haveData) {
      info.dataOffset = body;
      info.dataSize = size;
      haveData = true;
    }
    // A 5-byte chunk whose body starts at 20 puts the next header at 26, not 25.
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  if (!haveFormat) return Fail(error, "no format chunk");
  if (!haveData) return Fail(error, "no data chunk");
  // With 4-byte frames, 4099 bytes become 4096, which is 1024 frames.
  info.dataSize -= info.dataSize % blockAlign;  // a torn last frame is dropped
  info.frames = info.dataSize / blockAlign;
  out = info;
  return true;
}

namespace {

// One Ogg page header at `at`: granule position, stream serial and where its body starts.
struct OggPage {
  std::uint64_t granule = 0;
  std::uint32_t serial = 0;
  std::size_t body = 0;
  std::size_t bodySize = 0;
};

// A page is a 27-byte header, a table of segment sizes and the body, whose length is the sum of
// that table. The table must be in range before it is summed, and the body before the page is
// accepted. On false, `page` may be partly filled and must not be used.
bool ReadPage(std::string_view b, std::size_t at, OggPage& page) {
  if (at + 27 > b.size() || b.substr(at, 4) != "OggS" || b[at + 4] != 0) return false;
  const std::size_t segments = static_cast<unsigned char>(b[at + 26]);
  if (at + 27 + segments > b.size()) return false;
  std::size_t bodySize = 0;
  for (std::size_t i = 0; i < segments; ++i) bodySize += static_cast<unsigned char>(b[at + 27 + i]);
  page.granule = U64(b, at + 6);
  page.serial = U32(b, at + 14);
  page.body = at + 27 + segments;
  page.bodySize = bodySize;
  return page.body + bodySize <= b.size();
}

}  // namespace

// Only the length is sought beyond the first page, so no audio is decoded. `out` stays untouched
// on failure.
bool ParseOgg(std::string_view b, AudioInfo& out, std::string* error) {
  OggPage first;
  if (!ReadPage(b, 0, first)) return Fail(error, "not an Ogg file");
  const std::string_view packet = b.substr(first.body, first.bodySize);
  AudioInfo info;
  std::uint32_t preSkip = 0;
  if (packet.size() >= 30 && packet.substr(0, 7) == std::string_view("\x01vorbis", 7)) {
    info.format = AudioFormat::OggVorbis;
    info.channels = static_cast<unsigned char>(packet[11]);
    info.frequency = static_cast<int>(U32(packet, 12));
  } else if (packet.size() >= 19 && packet.substr(0, 8) == "OpusHead") {
    info.format = AudioFormat::OggOpus;
    info.channels = static_cast<unsigned char>(packet[9]);
    preSkip = U16(packet, 10);
    info.frequency = 48000;  // Opus positions always count 48 kHz samples
  } else {
    return Fail(error, "Ogg stream is neither Vorbis nor Opus");
  }
  if (info.channels < 1 || info.frequency < 1 || info.frequency > 384000)
    return Fail(error, "bad channel count or sample rate");
  // The last page of the first stream holds the position of its final sample.
  std::uint64_t last = 0;
  bool found = false;
  // Steps back a byte at a time from the last place a 27-byte header could fit. "OggS" can also
  // occur inside audio data, so a hit must read as a full page of the same stream. A position of
  // all ones means that no packet ends on that page, so the search goes on.
  for (std::size_t at = b.size() >= 27 ? b.size() - 27 : 0;; --at) {
    OggPage page;
    if (b.compare(at, 4, "OggS") == 0 && ReadPage(b, at, page) && page.serial == first.serial &&
        page.granule != ~std::uint64_t{0}) {
      last = page.granule;
      found = true;
      break;
    }
    // Tested before the decrement, since `at` is unsigned and would wrap below zero.
    if (at == 0) break;
  }
  if (!found) return Fail(error, "no Ogg page gives the stream length");
  // Opus counts lead-in samples that are not heard: a last position of 48312 with a pre-skip of
  // 312 leaves 48000 frames, one second. A position below the pre-skip gives 0 rather than
  // wrapping.
  info.frames = last > preSkip ? last - preSkip : 0;
  out = info;
  return true;
}

// A null `bytes` becomes an empty string, so bytes() can always dereference the pointer.
AudioClip::AudioClip(std::string name, AudioInfo info, std::shared_ptr<const std::string> bytes)
    : name_(std::move(name)), info_(info), bytes_(bytes ? std::move(bytes) : std::make_shared<const std::string>()) {}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::string bytes, std::string* error) {
  AudioInfo info;
  std::string why;
  bool ok = false;
  if (bytes.compare(0, 4, "RIFF") == 0)
    ok = ParseWav(bytes, info, &why);
  else if (bytes.compare(0, 4, "OggS") == 0)
    ok = ParseOgg(bytes, info, &why);
  else
    why = "unknown sound format";
  if (!ok) {
    if (error) *error = name + ": " + why;
    return nullptr;
  }
  // Moving the bytes after parsing is fine because info holds offsets, not pointers into them.
  return std::make_shared<AudioClip>(std::move(name), info, std::make_shared<const std::string>(std::move(bytes)));
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, double seconds, int frequency) {
  AudioInfo info;
  info.format = AudioFormat::Silent;
  info.channels = 1;
  info.frequency = std::max(1, frequency);
  // Adding 0.5 rounds to the nearest frame: 0.5 s at 11025 Hz is 5512.5, stored as 5513. Negative
  // lengths become 0.
  info.frames = static_cast<std::uint64_t>(std::max(0.0, seconds) * info.frequency + 0.5);
  return std::make_shared<AudioClip>(std::move(name), info, nullptr);
}

}  // namespace engine
