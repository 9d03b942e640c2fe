#include "engine/resources/ResourcePath.h"

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace fs = std::filesystem;

const fs::path& DefaultResourceRoot() {
  static const fs::path root = [] {
    if (const char* env = std::getenv("OUTPOST_RESOURCES"); env && *env) return fs::path(env);
    std::error_code ec;
#ifdef OUTPOST_RESOURCE_DIR
    // A build from a source tree reads the tree's content directly.
    if (fs::is_directory(OUTPOST_RESOURCE_DIR, ec)) return fs::path(OUTPOST_RESOURCE_DIR);
#endif
    // An installed copy keeps its content beside the binary. Build folders are also called
    // "resources" (tests/resources), so a candidate must hold the scene files to count.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
      for (const fs::path& candidate : {exe.parent_path() / "resources", exe.parent_path().parent_path() / "resources",
                                        exe.parent_path().parent_path() / "share/outpost/resources"})
        if (fs::is_regular_file(candidate / "Scenes/Game.json", ec)) return candidate;
    }
    return fs::path("resources");
  }();
  return root;
}

fs::path CurrentResourceRoot() {
  if (World* w = World::CurrentOrNull(); w && !w->config().resourceRoot.empty()) return w->config().resourceRoot;
  return DefaultResourceRoot();
}

std::optional<fs::path> ResolveResourcePath(const fs::path& root, std::string_view relative) {
  // The file system ends a name at a NUL: "..\0x" would pass the checks below as one odd
  // name and then open "..".
  if (relative.empty() || relative.find('\0') != std::string_view::npos) return std::nullopt;
  const fs::path rel(relative);
  if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return std::nullopt;
  // Reject any climbing segment outright instead of normalising it away: a path that
  // mentions ".." is a mistake or an attack either way.
  for (const auto& part : rel)
    if (part == "..") return std::nullopt;
  return root / rel.lexically_normal();
}

std::optional<std::string> ReadResourceText(std::string_view relative) {
  const auto path = ResolveResourcePath(CurrentResourceRoot(), relative);
  if (!path) {
    Log::Warning("resources: refused path '" + std::string(relative) + "'");
    return std::nullopt;
  }
  std::ifstream in(*path, std::ios::binary);
  if (!in) {
    Log::Warning("resources: no file '" + path->string() + "'");
    return std::nullopt;
  }
  return ReadRemaining(in);
}

std::string ReadRemaining(std::ifstream& in) {
  const std::streampos start = in.tellg();
  in.seekg(0, std::ios::end);
  const std::streampos end = in.tellg();
  std::string text;
  if (start >= 0 && end >= start) {
    text.resize(static_cast<size_t>(end - start));
    in.seekg(start);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return text;
  }
  // Not seekable: read as it comes.
  in.clear();
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace engine
