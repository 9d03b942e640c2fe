/*
 * Loads the tables at start-up and seeds a first run. Each LoadGameTables overload only differs in
 * how it constructs the Csv; Run then passes it to CsvUtils and GlobalCsv and reports a TableError
 * as text.
 */
#include "tables/TableLoader.h"

#include <functional>

#include "progress/LocalDataManager.h"
#include "tables/CsvUtils.h"
#include "tables/GlobalCsv.h"
#include "tables/TableError.h"

namespace _Scripts::CsvDataUtil {
namespace {

TableLoadResult Run(const std::function<std::shared_ptr<const CsvData::Csv>()>& construct) {
  TableLoadResult result;
  try {
    auto csv = construct();
    CsvUtils::Load(csv);
    GlobalCsv::Load(csv);
    // Filled only once both loads have succeeded.
    result.csv = std::move(csv);
  } catch (const CsvData::TableError& e) {
    result.error = e.what();
  }
  return result;
}

}  // namespace

TableLoadResult LoadGameTables() {
  return Run([] { return std::make_shared<const CsvData::Csv>(); });
}

TableLoadResult LoadGameTables(const std::filesystem::path& root, std::optional<int> abVersion) {
  // Capturing by reference works because Run calls the lambda before it returns.
  return Run([&] { return std::make_shared<const CsvData::Csv>(root, abVersion); });
}

TableLoadResult LoadGameTables(const CsvData::TableReader& reader, int abVersion) {
  return Run([&] { return std::make_shared<const CsvData::Csv>(reader, abVersion); });
}

bool SeedFirstRunIfNeeded(std::string_view qualityTierName) {
  if (!LocalDataManager::IsFirstLogin()) return false;
  // The tables must be loaded by now, since InitFirst walks the id lists that CsvUtils::Load
  // fills.
  CsvUtils::InitFirst();
  LocalDataManager::SetLogin();
  // Title and name of the device event (FlurryTitle::Device, FlurryEvent::Device).
  LocalDataManager::SendAnalytics("Device", "device", qualityTierName);
  return true;
}

}  // namespace _Scripts::CsvDataUtil
