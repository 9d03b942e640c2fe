// Values a save may hold that no play writes: each is put back to its default with one line
// naming the key and the old value, and everything else in the save stays as it was.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "progress/SaveRepair.h"
#include "tests/support/ProgressFixture.h"

namespace {

// Each repair test puts values in the store, calls SaveRepair::Run with a small made-up rule set,
// and checks the returned number of repairs and what the store then holds. The rules carry the
// known ids, two callbacks about guns and the two defaults, so the tests need no real item tables.
// Healthy keys are saved next to the bad value and compared after the run, to show that a repair
// stays with its own key.
class SaveRepairTest : public progress_test::ProgressFixture {
 protected:
  static SaveRepair::Rules Rules() {
    SaveRepair::Rules rules;
    rules.roleIds = {1, 2, 3};
    rules.gunIds = {101, 102, 301, 901};
    // 301 and 901 are known guns that cannot be equipped, so a GunId of 301 fails this rule while
    // 999 fails for not being a known id.
    rules.isEquippableGun = [](int id) { return id == 101 || id == 102; };
    // Guns 102 and 301 go up to level 3; for the others 0 is the last level.
    rules.maxGunLevel = [](int id) { return id == 301 || id == 102 ? 3 : 0; };
    rules.defaultRole = 1;
    rules.defaultGun = 101;
    return rules;
  }
  // The healthy rest of a save, which no repair may touch.
  void SaveHealthyKeys() {
    store().SetInt("Money", 1234);
    store().SetInt("IsFirst", 1);
    // These fit the rules: 102 is a known gun, and its level 2 is within its limit of 3.
    store().SetInt("GunFlag102", 1);
    store().SetInt("GunLevel102", 2);
    store().SetString("Unknown", "kept as it is");
  }
  void ExpectHealthyKeysKept() {
    EXPECT_EQ(store().GetInt("Money", 0), 1234);
    EXPECT_EQ(store().GetInt("IsFirst", 0), 1);
    EXPECT_EQ(store().GetInt("GunFlag102", 0), 1);
    EXPECT_EQ(store().GetInt("GunLevel102", 0), 2);
    EXPECT_EQ(store().GetString("Unknown", ""), "kept as it is");
  }
};

TEST_F(SaveRepairTest, EachBadValueIsRepairedWithOneLineNamingKeyAndOldValue) {
  struct Case {
    const char* key;
    std::function<void(engine::KeyValueStore&)> save;
    std::string old;  // as the line shows it
    // RoleId and GunId are overwritten with the defaults 1 and 101; the other keys in the table
    // are removed.
    bool present;     // the key after the repair
    int after;        // its value when present
  };
  // The type counts as well as the range: the text "12" would be a valid level as a number and the
  // float 2.0 names a known role, yet both are repaired.
  const std::vector<Case> cases = {
      {"Level", [](auto& s) { s.SetInt("Level", 0); }, "0", false, 0},
      {"Level", [](auto& s) { s.SetInt("Level", -1); }, "-1", false, 0},
      {"Level", [](auto& s) { s.SetInt("Level", INT_MIN); }, std::to_string(INT_MIN), false, 0},
      {"Level", [](auto& s) { s.SetInt("Level", INT_MAX); }, std::to_string(INT_MAX), false, 0},
      {"Level", [](auto& s) { s.SetString("Level", "12"); }, "\"12\" (a text)", false, 0},
      {"RoleId", [](auto& s) { s.SetInt("RoleId", 77); }, "77", true, 1},
      {"RoleId", [](auto& s) { s.SetFloat("RoleId", 2.0f); }, "(a float)", true, 1},
      {"GunId", [](auto& s) { s.SetInt("GunId", 999); }, "999", true, 101},
      {"GunId", [](auto& s) { s.SetInt("GunId", 301); }, "301", true, 101},  // a supply gun is never equipped
      {"GunId", [](auto& s) { s.SetString("GunId", "102"); }, "\"102\" (a text)", true, 101},
      {"CardNum", [](auto& s) { s.SetInt("CardNum", 4); }, "4", false, 0},
      {"CardShow", [](auto& s) { s.SetInt("CardShow", -3); }, "-3", false, 0},
      {"Sound", [](auto& s) { s.SetString("Sound", "on"); }, "\"on\" (a text)", false, 0},
      {"GunLevel301", [](auto& s) { s.SetInt("GunLevel301", 9); }, "9", false, 0},
      {"GunLevel101", [](auto& s) { s.SetInt("GunLevel101", -1); }, "-1", false, 0},
      {"RoleFlag2", [](auto& s) { s.SetString("RoleFlag2", "1"); }, "\"1\" (a text)", false, 0},
  };
  for (const Case& c : cases) {
    store().DeleteAll();
    SaveHealthyKeys();
    c.save(store());
    // Opened after the saving and anew for each case, so the single expected line can come only
    // from this run.
    engine::LogCapture log;
    EXPECT_EQ(SaveRepair::Run(Rules()), 1) << c.key << " " << c.old;
    ASSERT_EQ(log.lines().size(), 1u) << c.key << " " << c.old;
    const std::string& line = log.lines()[0].text;
    // The colon closes the key, so a longer key that merely begins the same way would not match.
    EXPECT_NE(line.find(std::string("repaired ") + c.key + ":"), std::string::npos) << line;
    EXPECT_NE(line.find(c.old), std::string::npos) << line;
    EXPECT_EQ(store().HasKey(c.key), c.present) << line;
    if (c.present) {
      EXPECT_EQ(store().GetInt(c.key, 0), c.after) << line;
    }
    ExpectHealthyKeysKept();
  }
}

TEST_F(SaveRepairTest, AHealthySaveIsLeftUntouchedAndSilent) {
  SaveHealthyKeys();
  // Several values sit on a limit: the highest level itself, CardNum 3 where 4 is repaired, and
  // level 3 of 3 for gun 301.
  store().SetInt("Level", SaveRepair::kMaxLevel);
  store().SetInt("RoleId", 3);
  store().SetInt("GunId", 102);
  store().SetInt("CardNum", 3);
  store().SetInt("Sound", 0);
  store().SetInt("GunLevel301", 3);  // the last level is a level
  engine::LogCapture log;
  EXPECT_EQ(SaveRepair::Run(Rules()), 0);
  EXPECT_TRUE(log.lines().empty());
  ExpectHealthyKeysKept();
  EXPECT_EQ(store().GetInt("Level", 0), SaveRepair::kMaxLevel);
  EXPECT_EQ(store().GetInt("GunId", 0), 102);
}

TEST_F(SaveRepairTest, WithoutAKnownStartingGunABadGunIdIsRemoved) {
  auto rules = Rules();
  // With 0 there is no starting gun to write, so the key is removed, and that still counts as one
  // repair.
  rules.defaultGun = 0;
  store().SetInt("GunId", 5);
  EXPECT_EQ(SaveRepair::Run(rules), 1);
  EXPECT_FALSE(store().HasKey("GunId"));
}

}  // namespace
