// Start-up cost of the data tables: reading the fourteen shipped files, parsing them and
// building the CsvUtils / GlobalCsv indexes (goal: well under 5 ms).

#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "tables/Csv.h"
#include "tables/CsvUtils.h"
#include "tables/TableLoader.h"

namespace {

using _Scripts::CsvData::Csv;
using _Scripts::CsvData::DirectoryTableReader;
using _Scripts::CsvData::TableReader;

// The whole start-up step, files read from disk each time.
void BM_LoadShippedTablesFromDisk(benchmark::State& state) {
  const TableReader reader = DirectoryTableReader(OUTPOST_RESOURCE_DIR);
  for (auto _ : state) {
    auto result = _Scripts::CsvDataUtil::LoadGameTables(reader, static_cast<int>(state.range(0)));
    if (!result.ok()) state.SkipWithError(result.error.c_str());
    benchmark::DoNotOptimize(result.csv);
  }
}
BENCHMARK(BM_LoadShippedTablesFromDisk)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Parsing and indexing alone, with the file texts already in memory.
void BM_ParseAndIndexInMemory(benchmark::State& state) {
  std::map<std::string, std::string, std::less<>> files;
  const TableReader disk = DirectoryTableReader(OUTPOST_RESOURCE_DIR);
  const TableReader memory = [&](std::string_view path) -> std::optional<std::string> {
    auto it = files.find(path);
    if (it != files.end()) return it->second;
    auto text = disk(path);
    if (text) files.emplace(std::string(path), *text);
    return text;
  };
  for (auto _ : state) {
    auto result = _Scripts::CsvDataUtil::LoadGameTables(memory, 0);
    benchmark::DoNotOptimize(result.csv);
  }
}
BENCHMARK(BM_ParseAndIndexInMemory)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
