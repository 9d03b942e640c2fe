/*
 * Stores built navigation mesh data in files named by a hash of the build input and loads it back.
 * Key turns the sources and settings into that hash, FileName turns the hash into a path, and
 * Write puts a header before the data. Read checks the header, length and checksum against what
 * Write produced, and gives nothing on any mismatch so that the caller can build the mesh instead.
 */
#include "engine/nav/NavBake.h"

#include <cstdio>
#include <cstring>
#include <fstream>

#include "engine/nav/Navigation.h"
#include "engine/resources/ResourcePath.h"

namespace engine {
namespace {

constexpr char kMagic[4] = {'O', 'P', 'N', 'V'};
constexpr std::uint32_t kVersion = 1;

// Written and read as raw bytes, so the field order and sizes are the file format; changing them
// calls for a new kVersion.
struct Header {
  char magic[4];
  std::uint32_t version;
  std::uint64_t key;
  std::uint64_t size;
  std::uint64_t checksum;
};

class Fnv {
 public:
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) hash_ = (hash_ ^ b[i]) * 1099511628211ull;
  }
  // Hashes the object's memory as it is, so T must have no padding bytes. 0.0 and -0.0 hash
  // differently.
  template <class T>
  void Value(const T& v) {
    Bytes(&v, sizeof v);
  }
  std::uint64_t hash() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
};

std::uint64_t Checksum(const std::vector<unsigned char>& data) {
  Fnv f;
  f.Bytes(data.data(), data.size());
  return f.hash();
}

}  // namespace

std::uint64_t NavBake::Key(const std::vector<NavSource>& sources, const NavBuildSettings& s) {
  Fnv f;
  // Being part of the key, a new version also changes every file name, so older bakes are no
  // longer looked up.
  f.Value(kVersion);
  for (float v :
       {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.minRegionSize,
        s.mergeRegionSize, s.maxEdgeLength, s.maxSimplificationError, s.detailSampleDistance, s.detailSampleMaxError})
    f.Value(v);
  // Counts go in ahead of their lists so that moving an element from one list to the next cannot
  // yield the same byte stream.
  f.Value(static_cast<std::uint64_t>(sources.size()));
  for (const NavSource& src : sources) {
    f.Value(static_cast<int>(src.area));
    f.Value(static_cast<std::uint64_t>(src.vertices.size()));
    for (const Vector3& v : src.vertices) f.Value(v);
    f.Value(static_cast<std::uint64_t>(src.triangles.size()));
    for (int t : src.triangles) f.Value(t);
    f.Value(src.isBox);
    if (!src.isBox) continue;
    f.Value(src.boxCenter);
    f.Value(src.boxAxes);
    f.Value(src.boxHalfExtents);
  }
  return f.hash();
}

std::string NavBake::FileName(std::uint64_t key) {
  char name[40];
  std::snprintf(name, sizeof name, "nav/%016llx.navmesh", static_cast<unsigned long long>(key));
  return name;
}

std::optional<std::vector<unsigned char>> NavBake::Read(std::uint64_t key) {
  const auto path = ResolveResourcePath(CurrentResourceRoot(), FileName(key));
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return std::nullopt;  // not baked: the caller builds it
  Header h{};
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return std::nullopt;
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.version != kVersion || h.key != key) return std::nullopt;
  // Bounds the size before the buffer is allocated, so a damaged header cannot ask for a huge one.
  // Anything over 64 MiB, or empty, is refused.
  if (h.size == 0 || h.size > (64u << 20)) return std::nullopt;
  std::vector<unsigned char> data(static_cast<size_t>(h.size));
  if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()))) return std::nullopt;
  if (in.peek() != std::char_traits<char>::eof()) return std::nullopt;  // more than was written
  if (Checksum(data) != h.checksum) return std::nullopt;
  return data;
}

bool NavBake::Write(const std::filesystem::path& directory, std::uint64_t key, const std::vector<unsigned char>& data) {
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.version = kVersion;
  h.key = key;
  h.size = data.size();
  h.checksum = Checksum(data);
  // FileName begins with nav/, and directory already is that folder, so only the last part is
  // kept.
  const std::filesystem::path file = directory / std::filesystem::path(FileName(key)).filename();
  // The stream does not create directories. If opening fails, the writes below do nothing and the
  // result is false.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(&h), sizeof h);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  return static_cast<bool>(out);
}

}  // namespace engine
