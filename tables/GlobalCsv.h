#pragma once
// The single row of the Global table and the set of key levels.

#include <memory>
#include <set>

#include "tables/Csv.h"

namespace _Scripts::CsvDataUtil {

class GlobalCsv {
 public:
  // Keeps csv, takes the record of the Global table's first key as data and every entry of
  // its key_level as a key level. An empty Global table is a TableError.
  static void Load(std::shared_ptr<const CsvData::Csv> csv);
  // The Global record; all zeros before Load.
  static const CsvData::Global& Get();
  // Listed in key_level; otherwise every level from 42 on whose last digit is 0, 2 or 5.
  static bool IsKeyLevel(int level);

 private:
  static inline std::shared_ptr<const CsvData::Csv> csv;
  static inline CsvData::Global data;
  static inline std::set<int> keyLevel;
};

}  // namespace _Scripts::CsvDataUtil
