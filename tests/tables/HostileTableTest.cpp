// Table values that fit their cell kind but not their use: each must stop the load as a data
// error naming file, line and column, and the level rules must not overflow on any level.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/tables/TableTestSupport.h"

namespace tables_test {
namespace {

using _Scripts::CsvDataUtil::CsvUtils;

// The valid tables with one line of one file replaced.
_Scripts::CsvData::TableReader WithLine(const std::string& file, const std::string& line, const std::string& by) {
  auto files = ValidFiles();
  std::string& text = files.at("data/" + file + ".csv");
  const size_t at = text.find(line);
  EXPECT_NE(at, std::string::npos) << line;
  if (at != std::string::npos) text.replace(at, line.size(), by);
  return MemoryReader(files);
}

TEST(HostileTables, OutOfRangeCellsAreDataErrorsWithTheirPlace) {
  struct Case {
    const char* file;
    std::string line, by;
    std::string place;  // "file line L, column C (name)"
  };
  const std::string global = "3$6,-20$15$-45$45,-20$12$-70$70,50,1,15,0.5,0.3$0.1,60$30,";
  const std::vector<Case> cases = {
      // tag * 100 + place would overflow an int
      {"Player", "1,player1,1,1,1", "1,player1,30000000,1,1", "data/Player.csv line 5, column 3 (shopTag)"},
      {"Player", "1,player1,1,1,1", "1,player1,-1,1,1", "data/Player.csv line 5, column 3 (shopTag)"},
      // place 100 of group 1 would share its key with place 0 of group 2
      {"Player", "3,player3,2,1,0.9", "3,player3,1,100,0.9", "data/Player.csv line 6, column 4 (shopTagSort)"},
      {"Gun", "201,2,1101,30,none,none,0,1,2", "201,2,1101,30,none,none,0,21474837,2",
       "data/Gun.csv line 6, column 8 (shopTag)"},
      {"Gun", "401,4,1301,6,100,1,30,2,2", "401,4,1301,6,100,1,30,2,-3", "data/Gun.csv line 8, column 9 (shopTagSort)"},
      {"Monster", "201,enemy1,2,1,2101,90,", "201,enemy1,2,1,2101,0,", "data/Monster.csv line 7, column 6 (maxHP)"},
      {"Monster", "201,enemy1,2,1,2101,90,", "201,enemy1,2,1,2101,-2147483648,",
       "data/Monster.csv line 7, column 6 (maxHP)"},
      {"Global", global + "3,0.25,", global + "-1,0.25,", "data/Global.csv line 4, column 19 (monster_HP_times)"},
      {"Global", global + "3,0.25,", global + "3,-0.5,", "data/Global.csv line 4, column 20 (monster_HP_rate)"},
  };
  for (const Case& c : cases) {
    const auto result = _Scripts::CsvDataUtil::LoadGameTables(WithLine(c.file, c.line, c.by), 0);
    EXPECT_FALSE(result.ok()) << c.by;
    EXPECT_NE(result.error.find(c.place), std::string::npos) << c.by << ": " << result.error;
  }
  // Jeep guns are not sold, so their slot is not checked.
  EXPECT_TRUE(_Scripts::CsvDataUtil::LoadGameTables(
                  WithLine("Gun", "901,9,1101,999,none,none,0,1,1", "901,9,1101,999,none,none,0,0,500"), 0)
                  .ok());
}

TEST(HostileTables, EmptyTablesAreNamedWithTheReason) {
  struct Case {
    std::string text;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"", "the file is empty"},
      {"\r\n \r\n", "the file is empty"},
      {"id,sceneId,wavePrefabName,remainingEnemy\nint,int,string,int\nnote\n11,101,wave11,0\n", "LF only"},
      {"id\r\nint\r\nnote\r\n", "only its header lines"},
  };
  for (const Case& c : cases) {
    auto files = ValidFiles();
    files["data/Wave.csv"] = c.text;
    engine::LogCapture log;
    _Scripts::CsvDataUtil::LoadGameTables(MemoryReader(files), 0);
    bool named = false;
    for (const auto& line : log.lines())
      named = named ||
              (line.text.find("data/Wave.csv") != std::string::npos && line.text.find(c.reason) != std::string::npos);
    EXPECT_TRUE(named) << "no warning naming the file and \"" << c.reason << "\"";
  }
  auto files = ValidFiles();
  files["data/Global.csv"] = "a\nb\nc\n6,1000\n";
  const auto result = _Scripts::CsvDataUtil::LoadGameTables(MemoryReader(files), 0);
  EXPECT_NE(result.error.find("data/Global.csv"), std::string::npos) << result.error;
  EXPECT_NE(result.error.find("LF only"), std::string::npos) << result.error;
}

class LevelRulesAtTheEdges : public ValidTables {};

TEST_F(LevelRulesAtTheEdges, AnyIntLevelStaysInTheCycleAndKeepsTheHealthRatioSane) {
  for (int level : {INT_MIN, INT_MIN + 1, -90, -1, 0}) {
    const int now = CsvUtils::GetNowLevel(level);
    EXPECT_GE(now, -89) << level;
    EXPECT_LE(now, 1) << level;
    store().SetInt("Level", level);
    EXPECT_FLOAT_EQ(CsvUtils::GetHpRatio(), 1.0f) << level;  // a damaged save never weakens enemies
  }
  EXPECT_EQ(CsvUtils::GetNowLevel(INT_MAX), (INT_MAX - 1) % 90 + 1);
  store().SetInt("Level", INT_MAX);
  EXPECT_FLOAT_EQ(CsvUtils::GetHpRatio(), 1.0f + 0.25f * 3);  // capped at monster_HP_times
  EXPECT_GT(CsvUtils::GetProgressMax(INT_MAX), 0);
  EXPECT_GT(CsvUtils::GetProgressMax(INT_MAX - 3), INT_MAX - 13);
}

}  // namespace
}  // namespace tables_test
