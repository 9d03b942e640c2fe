/*
 * Gives the fuzz targets a log sink that discards its input and the CSV tables, read from disk
 * once on the first call.
 */
#include "fuzz/FuzzSupport.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/resources/ResourcePath.h"

namespace fuzz {

void SilenceLog() {
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
}

const std::map<std::string, std::string>& ShippedTables() {
  static const std::map<std::string, std::string> tables = [] {
    // An ordered map, so a fuzz input that picks a table by position gets the same one in each
    // run.
    std::map<std::string, std::string> out;
    const auto dir = engine::DefaultResourceRoot() / "data";
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      if (entry.path().extension() != ".csv") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream ss;
      ss << in.rdbuf();
      out["data/" + entry.path().filename().string()] = ss.str();
    }
    return out;
  }();
  return tables;
}

}  // namespace fuzz
