#pragma once
// Saved progress on a fresh in-memory store, with every analytics event the progress code
// sends recorded; the store is detached again at the end so no test sees another's progress.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "progress/LocalDataManager.h"

namespace progress_test {

using Event = std::tuple<std::string, std::string, std::string>;

class ProgressFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    store_ = engine::MakeMemoryStore();
    LocalDataManager::SetStore(store_.get());
    LocalDataManager::SetAnalyticsSink([this](std::string_view t, std::string_view n, std::string_view v) {
      events_.emplace_back(std::string(t), std::string(n), std::string(v));
    });
  }
  void TearDown() override {
    LocalDataManager::SetAnalyticsSink({});
    LocalDataManager::SetStore(nullptr);
  }

  engine::KeyValueStore& store() { return *store_; }
  std::unique_ptr<engine::KeyValueStore> store_;
  std::vector<Event> events_;
};

}  // namespace progress_test
