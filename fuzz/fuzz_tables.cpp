// The table loader on hostile bytes. The first byte picks the table file the rest of the
// input replaces (and the A/B variant); the other files are the shipped ones, so the checks
// that span tables (shop slots, rewards, health) are reached too. Any outcome but a table
// error reported as a result is a fault: an escaping exception, a crash or undefined
// behaviour (the sanitizers stop the run).

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "tables/ParseUtil.h"
#include "tables/TableLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (fuzz::SilenceLog(), true);
  (void)quiet;
  if (size == 0) return 0;
  const auto& shipped = fuzz::ShippedTables();
  const std::size_t pick = data[0] % shipped.size();
  const int abVersion = (data[0] / shipped.size()) % 2;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string replaced = std::next(shipped.begin(), static_cast<std::ptrdiff_t>(pick))->first;

  auto reader = [&](std::string_view path) -> std::optional<std::string> {
    if (path == replaced) return text;
    auto it = shipped.find(std::string(path));
    if (it == shipped.end()) return std::nullopt;
    return it->second;
  };
  const auto result = _Scripts::CsvDataUtil::LoadGameTables(reader, abVersion);
  if (result.ok() == !result.error.empty()) __builtin_trap();  // a result is either tables or an error

  // The list cells on their own, lists of lists included (no shipped column uses those).
  using _Scripts::CsvDataUtil::CellFormatError;
  using _Scripts::CsvDataUtil::ParseUtil;
  try {
    ParseUtil::ParseInt3(text);
  } catch (const CellFormatError&) {
  }
  try {
    ParseUtil::ParseFloat3(text);
  } catch (const CellFormatError&) {
  }
  return 0;
}
