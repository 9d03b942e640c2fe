#pragma once
// Navigation meshes baked ahead of time. A level's mesh depends only on its walkable and
// obstacle pieces and the build settings, so it is stored under a key computed from exactly
// those: resources/nav/<key>.navmesh. A level whose pieces changed gets another key, finds no
// file and is built as before; a stored file that is damaged is refused (size and checksum).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/nav/NavMeshSource.h"

namespace engine {

struct NavBuildSettings;

class NavBake {
 public:
  // 64-bit FNV-1a over every number of the pieces and settings, in order.
  static std::uint64_t Key(const std::vector<NavSource>& sources, const NavBuildSettings& settings);
  // "nav/0123456789abcdef.navmesh", relative to the resource root.
  static std::string FileName(std::uint64_t key);
  // The mesh data stored for `key` under the current resource root; nothing when there is no
  // file or it is not a whole, intact bake of that key.
  static std::optional<std::vector<unsigned char>> Read(std::uint64_t key);
  // Writes the data for `key` into `directory` (the resource root's nav/); false on failure.
  static bool Write(const std::filesystem::path& directory, std::uint64_t key, const std::vector<unsigned char>& data);
};

}  // namespace engine
