#pragma once
// A short fingerprint of the shipped content, so `--version` tells two builds with the same
// code but different tables or templates apart.

#include <filesystem>
#include <string>

namespace app {

// 16 hex digits over every file under `root`: its path relative to the root and its bytes,
// in path order, so the same content gives the same text on every machine. "missing" when
// the folder cannot be read.
std::string ContentFingerprint(const std::filesystem::path& root);

}  // namespace app
