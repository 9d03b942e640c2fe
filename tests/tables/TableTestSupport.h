#pragma once
// Shared pieces of the table tests: readers over the fixture folders and a fixture that loads
// the tiny valid game over an in-memory progress store.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "progress/LocalDataManager.h"
#include "tables/Csv.h"
#include "tables/CsvUtils.h"
#include "tables/GlobalCsv.h"
#include "tables/TableLoader.h"
#include "tests/support/ProgressFixture.h"

namespace tables_test {

inline std::filesystem::path FixtureRoot() { return OUTPOST_TABLE_FIXTURES; }

// The files of fixture `name` over those of `valid`: a file there replaces the valid one and
// "<file>.missing" removes it.
inline _Scripts::CsvData::TableReader FixtureReader(const std::string& name) {
  const auto overlay = FixtureRoot() / name;
  auto overlayReader = _Scripts::CsvData::DirectoryTableReader(overlay);
  auto validReader = _Scripts::CsvData::DirectoryTableReader(FixtureRoot() / "valid");
  return [=](std::string_view path) -> std::optional<std::string> {
    if (std::filesystem::exists(overlay / (std::string(path) + ".missing"))) return std::nullopt;
    if (auto text = overlayReader(path)) return text;
    return validReader(path);
  };
}

// Files held in memory, by relative path; anything else is missing.
inline _Scripts::CsvData::TableReader MemoryReader(std::map<std::string, std::string> files) {
  return [files = std::move(files)](std::string_view path) -> std::optional<std::string> {
    auto it = files.find(std::string(path));
    if (it == files.end()) return std::nullopt;
    return it->second;
  };
}

// Valid fixture files as a map, so one test can swap a single file.
inline std::map<std::string, std::string> ValidFiles() {
  std::map<std::string, std::string> files;
  const auto reader = FixtureReader("valid");
  for (const char* name :
       {"Boss", "Bullet", "Bullet1", "GameLevel", "GameLevel1", "Global", "Gun", "Monster", "Monster1", "MonsterAI",
        "Player", "Scenes", "Supply", "UnlockChest", "UnlockLevel", "UnlockVideo", "Wave"}) {
    const std::string path = std::string("data/") + name + ".csv";
    files[path] = *reader(path);
  }
  return files;
}

using progress_test::Event;
using progress_test::ProgressFixture;

// ProgressFixture with the valid fixture tables loaded into CsvUtils and GlobalCsv.
class ValidTables : public ProgressFixture {
 protected:
  void SetUp() override {
    ProgressFixture::SetUp();
    const auto result = _Scripts::CsvDataUtil::LoadGameTables(FixtureReader("valid"), 0);
    ASSERT_TRUE(result.ok()) << result.error;
    csv_ = result.csv;
  }
  std::shared_ptr<const _Scripts::CsvData::Csv> csv_;
};

}  // namespace tables_test
