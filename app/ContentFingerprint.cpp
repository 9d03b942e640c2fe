/*
 * Lists the regular files below a folder, sorts their relative paths and feeds each name and its
 * bytes into one running hash, printed as hex.
 */
#include "app/ContentFingerprint.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace app {
namespace fs = std::filesystem;

namespace {

// FNV-1a, 64 bits: a fingerprint, not a defence against someone forging content.
struct Fnv {
  std::uint64_t h = 14695981039346656037ull;
  void Add(const char* data, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      // The cast keeps bytes from 0x80 up from being sign-extended into the upper bits where char
      // is signed.
      h ^= static_cast<unsigned char>(data[i]);
      h *= 1099511628211ull;
    }
  }
};

}  // namespace

std::string ContentFingerprint(const fs::path& root) {
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return "missing";
  std::vector<std::string> files;
  for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::follow_directory_symlink, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), root, ec).generic_string());
  if (ec) return "missing";
  // Directory iteration order is unspecified, and the hash depends on order.
  std::sort(files.begin(), files.end());
  Fnv fnv;
  std::array<char, 1 << 16> buffer{};
  for (const std::string& name : files) {
    fnv.Add(name.c_str(), name.size() + 1);  // the NUL keeps "a"+"bc" apart from "ab"+"c"
    std::ifstream in(root / name, std::ios::binary);
    // The last, short read fails yet still delivers bytes, hence gcount: 70000 bytes arrive as
    // 65536 and then 4464.
    while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0)
      fnv.Add(buffer.data(), static_cast<size_t>(in.gcount()));
    fnv.Add("", 1);
  }
  // Sixteen digits and the terminator.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(fnv.h));
  return text;
}

}  // namespace app
