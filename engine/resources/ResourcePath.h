#pragma once
// Resolving resource paths ("Enemy/enemy0", "data/Level.csv") to files under the
// resources root. Absolute paths and paths that climb out of the root are refused.

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The shipped resources folder: $OUTPOST_RESOURCES if set, else the build's source tree
// copy, else "resources" next to the executable's parent directory.
const std::filesystem::path& DefaultResourceRoot();
// The root used by the current world (its config, else the default).
std::filesystem::path CurrentResourceRoot();

// root / relative, or nothing when relative is absolute, empty, holds a NUL or escapes the root.
std::optional<std::filesystem::path> ResolveResourcePath(const std::filesystem::path& root, std::string_view relative);

// Reads a whole resource file as bytes; nothing (and a warning) when missing or refused.
std::optional<std::string> ReadResourceText(std::string_view relative);

// The rest of an open file in one read (start-up reads hundreds of templates).
std::string ReadRemaining(std::ifstream& in);

}  // namespace engine
