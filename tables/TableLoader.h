#pragma once
// Start-up's entry to the tables: constructs Csv, then CsvUtils::Load, then GlobalCsv::Load,
// and reports a data error as one message instead of throwing, so start-up can print it
// and stop.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "tables/Csv.h"

namespace _Scripts::CsvDataUtil {

struct TableLoadResult {
  std::shared_ptr<const CsvData::Csv> csv;  // null on failure
  std::string error;                        // empty on success; otherwise names file, line, column and text
  bool ok() const { return error.empty(); }
};

// The shipped tables through the engine's resources (the A/B source picks the variant).
TableLoadResult LoadGameTables();
// Tables under a root directory (fixtures, tools).
TableLoadResult LoadGameTables(const std::filesystem::path& root, std::optional<int> abVersion = std::nullopt);
TableLoadResult LoadGameTables(const CsvData::TableReader& reader, int abVersion);

// First-run seeding when the saved progress says this is the first run: the starting role
// and gun (CsvUtils::InitFirst), the login mark, then the device event carrying the name
// of the quality tier. Returns whether it ran.
bool SeedFirstRunIfNeeded(std::string_view qualityTierName);

}  // namespace _Scripts::CsvDataUtil
