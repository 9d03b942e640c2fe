// Data errors stop loading with one message naming the table file, line, column and text.

#include <gtest/gtest.h>

#include "tables/TableError.h"
#include "tests/tables/TableTestSupport.h"

namespace {

using _Scripts::CsvData::TableError;
using _Scripts::CsvDataUtil::CsvUtils;
using _Scripts::CsvDataUtil::LoadGameTables;
using tables_test::FixtureReader;

// A line of 0 marks an error that belongs to the whole file, such as a missing table. Only the
// file name and the explanation are then compared, and column and text go unused.
struct ErrorCase {
  const char* fixture;
  int abVersion;
  const char* file;
  int line;
  int column;
  const char* text;     // the offending text quoted in the message
  const char* problem;  // a part of the explanation
};

// The parameter interface is mixed in separately because ProgressFixture already supplies the
// gtest base class, and TestWithParam would bring in a second one.
class TableErrorTest : public tables_test::ProgressFixture, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(TableErrorTest, NamesFileLineColumnAndText) {
  const ErrorCase& c = GetParam();
  const auto result = LoadGameTables(FixtureReader(c.fixture), c.abVersion);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.csv, nullptr);
  const std::string& m = result.error;
  // The message must stay on one line, even though it quotes text taken from the table.
  EXPECT_EQ(m.find('\n'), std::string::npos) << m;
  EXPECT_NE(m.find(std::string("data error in ") + c.file), std::string::npos) << m;
  if (c.line > 0) {
    EXPECT_NE(m.find("line " + std::to_string(c.line) + ","), std::string::npos) << m;
    EXPECT_NE(m.find("column " + std::to_string(c.column)), std::string::npos) << m;
    EXPECT_NE(m.find(std::string("\"") + c.text + "\""), std::string::npos) << m;
  }
  EXPECT_NE(m.find(c.problem), std::string::npos) << m;
}

INSTANTIATE_TEST_SUITE_P(
    DataErrors, TableErrorTest,
    ::testing::Values(
        ErrorCase{"missing_table", 0, "data/Supply.csv", 0, 0, "", "table file is missing"},
        ErrorCase{"missing_alternative", 1, "data/Monster1.csv", 0, 0, "", "table file is missing"},
        ErrorCase{"short_row", 0, "data/Gun.csv", 5, 5, "201,2,1101,30", "row has 4 cells, the table needs 9"},
        ErrorCase{"bad_int", 0, "data/Monster.csv", 5, 6, "15O", "not an int"},
        ErrorCase{"bad_float", 0, "data/Bullet.csv", 6, 3, "1.5.0", "not a float"},
        ErrorCase{"bad_list", 0, "data/Gun.csv", 7, 5, "100$2OO$300", "\"2OO\" is not an int"},
        ErrorCase{"duplicate_key", 0, "data/Bullet.csv", 6, 1, "1101", "duplicate key (first used on line 4)"},
        ErrorCase{"duplicate_shop_slot", 0, "data/Player.csv", 5, 3, "1,1", "two roles on one shop slot"},
        ErrorCase{"duplicate_reward", 0, "data/UnlockLevel.csv", 5, 2, "201", "item given at two levels"},
        ErrorCase{"unlock_order", 0, "data/UnlockLevel.csv", 5, 1, "5", "levels must rise"},
        ErrorCase{"empty_global", 0, "data/Global.csv", 0, 0, "", "the table has no rows"}),
    [](const auto& info) { return std::string(info.param.fixture); });

// Building Csv directly lets the TableError escape, whereas LoadGameTables turns it into a result
// with an error string.
TEST(TableErrorFieldsTest, TheExceptionCarriesThePlace) {
  try {
    _Scripts::CsvData::Csv csv(FixtureReader("bad_list"), 0);
    FAIL() << "loaded a bad list";
  } catch (const TableError& e) {
    EXPECT_EQ(e.file(), "data/Gun.csv");
    EXPECT_EQ(e.line(), 7);
    EXPECT_EQ(e.column(), 5);
    EXPECT_EQ(e.columnName(), "upgradeCost");
    EXPECT_EQ(e.text(), "100$2OO$300");
  }
}

// The same fixture fails in the list above under version 1. Under version 0 the alternative file
// is not needed, so its absence is no error.
TEST(TableErrorFieldsTest, AnAlternativeMissingDoesNotMatterOnTheOtherArm) {
  EXPECT_TRUE(LoadGameTables(FixtureReader("missing_alternative"), 0).ok());
}

class TableReloadTest : public tables_test::ProgressFixture {};

// The two failing loads are each followed by reads through a different access point, CsvUtils and
// then GlobalCsv. Both must still answer from the first, valid load.
TEST_F(TableReloadTest, AFailedLoadLeavesTheLoadedTablesInPlace) {
  ASSERT_TRUE(LoadGameTables(FixtureReader("valid"), 0).ok());
  ASSERT_FALSE(LoadGameTables(FixtureReader("duplicate_shop_slot"), 0).ok());
  EXPECT_EQ(CsvUtils::GetPlayerId(1, 1), 1);
  EXPECT_EQ(CsvUtils::GetRoleIndex(), std::vector<int>({2, 1, 3}));
  ASSERT_FALSE(LoadGameTables(FixtureReader("empty_global"), 0).ok());
  EXPECT_EQ(_Scripts::CsvDataUtil::GlobalCsv::Get().role_MaxHP, 1000);
}

}  // namespace
