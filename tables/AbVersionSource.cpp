/*
 * Holds one process-wide callback for the A/B version and calls it afresh on every read, giving 0
 * while empty.
 */
#include "tables/AbVersionSource.h"

#include <utility>

namespace _Scripts::CsvData {
namespace {
AbVersionSource& Source() {
  static AbVersionSource source;
  return source;
}
}  // namespace

void SetAbVersionSource(AbVersionSource source) { Source() = std::move(source); }

int ReadAbVersion() { return Source() ? Source()() : 0; }

}  // namespace _Scripts::CsvData
