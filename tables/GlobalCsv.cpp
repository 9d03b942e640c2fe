/*
 * Copies the first Global row and its key levels out of the loaded tables, then answers from those
 * copies. Load must run before the getters mean anything.
 */
#include "tables/GlobalCsv.h"

#include <utility>

#include "tables/TableError.h"

namespace _Scripts::CsvDataUtil {

void GlobalCsv::Load(std::shared_ptr<const CsvData::Csv> csv1) {
  if (!csv1) throw CsvData::TableError("data/Global.csv", 0, 0, "", "", "tables are not loaded");
  const auto& table = csv1->table<CsvData::Global>();
  if (table.empty()) throw CsvData::TableError(table.file(), 0, 0, "", "", "the table has no rows");
  std::set<int> levels(table.rows().front().key_level.begin(), table.rows().front().key_level.end());
  data = table.rows().front();
  keyLevel = std::move(levels);
  csv = std::move(csv1);
}

const CsvData::Global& GlobalCsv::Get() { return data; }

bool GlobalCsv::IsKeyLevel(int level) {
  if (keyLevel.contains(level)) return true;
  // From 42 on the last digit decides: 45 is a key level, 47 is one only if listed.
  if (level < 42) return false;
  const int digit = level % 10;
  return digit == 0 || digit == 2 || digit == 5;
}

}  // namespace _Scripts::CsvDataUtil
