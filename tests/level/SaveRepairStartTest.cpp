// A save from earlier play holding one value no play writes: the game repairs it, says so in
// one line, and starts on the shipped content instead of failing with "data error".

#include <climits>
#include <functional>
#include <string>

#include "tests/level/LevelFixture.h"

namespace level_test {
namespace {

struct BadValue {
  const char* name;
  std::function<void(engine::KeyValueStore&)> save;
  const char* key;
};

class SaveRepairStart : public GameSceneFixture, public ::testing::WithParamInterface<BadValue> {};

TEST_P(SaveRepairStart, TheGameStartsAndTheRestOfTheSaveIsKept) {
  // A healthy save of a player some way in.
  store->SetInt("IsFirst", 1);
  store->SetInt("RoleFlag1", 1);
  store->SetInt("GunFlag101", 1);
  store->SetInt("RoleId", 1);
  store->SetInt("GunId", 101);
  store->SetInt("Level", 7);
  store->SetInt("Money", 420);
  GetParam().save(*store);
  GameManager& gm = Boot();
  EXPECT_FALSE(gm.setUpFailed());
  EXPECT_FALSE(log.Contains("data error"));
  EXPECT_TRUE(log.ContainsSubstring(std::string("progress: repaired ") + GetParam().key + ":"));
  EXPECT_GE(gm.level, 1);
  EXPECT_NE(gm.data, nullptr);
  EXPECT_NE(gm.player, nullptr);
  EXPECT_EQ(store->GetInt("Money", 0), 420);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, SaveRepairStart,
    ::testing::Values(BadValue{"LevelZero", [](auto& s) { s.SetInt("Level", 0); }, "Level"},
                      BadValue{"LevelNegative", [](auto& s) { s.SetInt("Level", -1); }, "Level"},
                      BadValue{"LevelIntMin", [](auto& s) { s.SetInt("Level", INT_MIN); }, "Level"},
                      BadValue{"LevelIntMax", [](auto& s) { s.SetInt("Level", INT_MAX); }, "Level"},
                      BadValue{"UnknownRole", [](auto& s) { s.SetInt("RoleId", 77); }, "RoleId"},
                      BadValue{"UnknownGun", [](auto& s) { s.SetInt("GunId", 999); }, "GunId"},
                      BadValue{"GunAsText", [](auto& s) { s.SetString("GunId", "101"); }, "GunId"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace level_test
