#pragma once
// Shared by the fuzz targets: quiet logging and the shipped files as in-memory bytes.

#include <map>
#include <string>

namespace fuzz {

// Drops every log line: a fuzzer writes thousands of expected errors a second.
void SilenceLog();

// Every table file of resources/data, by its resource path ("data/Gun.csv").
const std::map<std::string, std::string>& ShippedTables();

}  // namespace fuzz
