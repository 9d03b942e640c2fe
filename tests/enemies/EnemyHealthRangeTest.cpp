// Enemy health from table values at the very top of their range: it must stay a positive
// int, or the enemy could never die and its level never end.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "enemies/Enemy.h"
#include "tests/tables/TableTestSupport.h"

namespace {

using tables_test::MemoryReader;
using tables_test::ValidFiles;

class EnemyHealthRange : public progress_test::ProgressFixture {
 protected:
  void Load(const std::string& monsterLine, const std::string& rate) {
    auto files = ValidFiles();
    std::string& monsters = files.at("data/Monster.csv");
    monsters.replace(monsters.find("201,enemy1,2,1,2101,90,"), 23, monsterLine);
    std::string& global = files.at("data/Global.csv");
    global.replace(global.find(",3,0.25,"), 8, ",3," + rate + ",");
    const auto result = _Scripts::CsvDataUtil::LoadGameTables(MemoryReader(files), 0);
    ASSERT_TRUE(result.ok()) << result.error;
  }
};

TEST_F(EnemyHealthRange, HugeHealthTimesTheLevelRatioClampsToTheLargestInt) {
  struct Case {
    std::string monster, rate;
    int level;
    int hp;
  };
  for (const Case& c :
       {Case{"201,enemy1,2,1,2101,2147483647,", "0.25", 91, INT_MAX},
        Case{"201,enemy1,2,1,2101,2147483647,", "0.25", 1, INT_MAX},
        Case{"201,enemy1,2,1,2101,100,", "3.4e38", 91, INT_MAX},
        Case{"201,enemy1,2,1,2101,100,", "3.4e38", 1000, INT_MAX}, Case{"201,enemy1,2,1,2101,100,", "0.25", 91, 125}}) {
    Load(c.monster, c.rate);
    store().SetInt("Level", c.level);
    EXPECT_EQ(Enemy::GetHp(201), c.hp) << c.monster << " rate " << c.rate << " level " << c.level;
  }
}

}  // namespace
