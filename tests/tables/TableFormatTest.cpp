// The table file format: line ends, headers, cells and list cells, and the A/B file choice.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "tables/AbVersionSource.h"
#include "tables/ParseUtil.h"
#include "tables/TableError.h"
#include "tests/tables/TableTestSupport.h"

namespace {

using _Scripts::CsvData::Csv;
using _Scripts::CsvDataUtil::CellFormatError;
using _Scripts::CsvDataUtil::ParseUtil;
using tables_test::FixtureReader;
using tables_test::MemoryReader;
using tables_test::ValidFiles;

// Three header lines come before the first record. They end in CR LF because a lone LF does not
// end a line in this format.
const char* const kWaveHeader =
    "id,sceneId,wavePrefabName,remainingEnemy\r\nint,int,string,int\r\nnote,note,note,note\r\n";

// Replaces only the Wave table and keeps the other valid files, since a missing table would make
// the Csv constructor throw before the wave text could be judged.
Csv WithWaveFile(const std::string& text) {
  auto files = ValidFiles();
  files["data/Wave.csv"] = text;
  return Csv(MemoryReader(files), 0);
}

// ---------------------------------------------------------------- list cells

TEST(ParseUtilTest, IntListCells) {
  // The word "none" is how a cell spells an empty list; an empty cell is an error, as the bad
  // pieces below show.
  EXPECT_TRUE(ParseUtil::ParseInt2("none").empty());
  EXPECT_EQ(ParseUtil::ParseInt2("5"), std::vector<int>({5}));
  EXPECT_EQ(ParseUtil::ParseInt2("1$2$5"), std::vector<int>({1, 2, 5}));
  EXPECT_EQ(ParseUtil::ParseInt2("-3$0"), std::vector<int>({-3, 0}));
  EXPECT_EQ(ParseUtil::ParseFloat2("0.5$-2$3"), std::vector<float>({0.5f, -2.0f, 3.0f}));
  EXPECT_TRUE(ParseUtil::ParseFloat2("none").empty());
}

TEST(ParseUtilTest, ListOfListCells) {
  EXPECT_TRUE(ParseUtil::ParseInt3("none").empty());
  // The bar splits the outer list and the dollar sign the inner ones. A "none" between bars keeps
  // its place as an empty inner list, so the 7 stays at index 2.
  EXPECT_EQ(ParseUtil::ParseInt3("1$2|none|7"), std::vector<std::vector<int>>({{1, 2}, {}, {7}}));
  EXPECT_EQ(ParseUtil::ParseFloat3("0.5|1$2"), std::vector<std::vector<float>>({{0.5f}, {1.0f, 2.0f}}));
}

// Each bad cell must throw with exactly the piece that failed: "1$$2" yields the empty piece
// between the separators, and "1$x" yields "x". Spaces are not trimmed, "none" is case sensitive,
// and 2147483648 is one more than a 32-bit int can hold.
TEST(ParseUtilTest, PiecesThatAreNotNumbersNameThemselves) {
  struct Case {
    const char* cell;
    const char* piece;
  };
  for (const Case& c : {Case{"1$$2", ""}, Case{"1$x", "x"}, Case{"1.5", "1.5"}, Case{" 1", " 1"},
                        Case{"2147483648", "2147483648"}, Case{"None", "None"}, Case{"", ""}}) {
    try {
      ParseUtil::ParseInt2(c.cell);
      // ADD_FAILURE records the problem without leaving the loop, so the remaining cells are still
      // tried.
      ADD_FAILURE() << "accepted \"" << c.cell << "\"";
    } catch (const CellFormatError& e) {
      EXPECT_EQ(e.piece(), c.piece) << c.cell;
    }
  }
  // Standard float parsing accepts "nan" and "inf", so the parser has to refuse them explicitly.
  EXPECT_THROW(ParseUtil::ParseFloat2("1$nan"), CellFormatError);
  EXPECT_THROW(ParseUtil::ParseFloat2("inf"), CellFormatError);
  EXPECT_THROW(ParseUtil::ParseFloat3("1|2$y"), CellFormatError);
}

// ---------------------------------------------------------------- file format

TEST(TableFormatTest, LfOnlyLineEndsReadAsOneLineAndGiveNoRecords) {
  // Without a CR the whole text counts as a single header line, so record 11 is never seen and
  // loading still succeeds.
  const Csv csv = WithWaveFile("id,sceneId,wavePrefabName,remainingEnemy\nint,int,string,int\nnote\n11,101,wave11,0\n");
  EXPECT_TRUE(csv.KeysOfWave().empty());
  EXPECT_EQ(csv.GetWave(11), nullptr);
}

TEST(TableFormatTest, OnlyHeaderLinesGiveAnEmptyTable) {
  EXPECT_TRUE(WithWaveFile(kWaveHeader).KeysOfWave().empty());
  // Even fewer than three header lines is an empty table rather than an error.
  EXPECT_TRUE(WithWaveFile("just one header line").KeysOfWave().empty());
}

TEST(TableFormatTest, CrAndCrLfLineEndsBothWork) {
  const Csv crlf = WithWaveFile(std::string(kWaveHeader) + "11,101,wave11,0\r\n21,102,wave21,1\r\n");
  // Header contents are not checked, so "h" will do. The last record has no line end and must
  // still be read.
  const Csv cr = WithWaveFile("h\rh\rh\r11,101,wave11,0\r21,102,wave21,1");
  for (const Csv* csv : {&crlf, &cr}) {
    EXPECT_EQ(csv->KeysOfWave(), std::vector<int>({11, 21}));
    ASSERT_NE(csv->GetWave(21), nullptr);
    EXPECT_EQ(csv->GetWave(21)->wavePrefabName, "wave21");
    EXPECT_EQ(csv->GetWave(21)->remainingEnemy, 1);
  }
}

TEST(TableFormatTest, TrailingWhiteSpaceOfTheFileIsDropped) {
  // If the blank lines at the end were kept, they would be read as rows with too few cells and
  // stop the load.
  const Csv csv = WithWaveFile(std::string(kWaveHeader) + "11,101,wave11,0\r\n\r\n \t\r\n");
  EXPECT_EQ(csv.KeysOfWave(), std::vector<int>({11}));
}

TEST(TableFormatTest, ExtraCellsAreIgnoredAndTextIsTakenUnchanged) {
  // The row has seven cells for four columns. Only the first four are read, and the spaces around
  // wave11 survive because text cells are not trimmed.
  const Csv csv = WithWaveFile(std::string(kWaveHeader) + "11,101, wave11 ,0,extra,,more\r\n");
  ASSERT_NE(csv.GetWave(11), nullptr);
  EXPECT_EQ(csv.GetWave(11)->wavePrefabName, " wave11 ");
  EXPECT_EQ(csv.GetWave(11)->remainingEnemy, 0);
}

TEST(TableFormatTest, KeysKeepFileOrderAndAbsentKeysGiveNothing) {
  const Csv csv(FixtureReader("valid"), 0);
  // These lists are deliberately unsorted, so a container that orders its keys would fail here.
  EXPECT_EQ(csv.KeysOfPlayer(), std::vector<int>({2, 1, 3}));
  EXPECT_EQ(csv.KeysOfMonster(), std::vector<int>({101, 102, 103, 201, 111, 141, 501}));
  EXPECT_EQ(csv.GetGun(999), nullptr);
  EXPECT_EQ(csv.GetBoss(7), nullptr);
  // The Global table is keyed by float, unlike the int keys of the other tables here.
  EXPECT_EQ(csv.GetGlobal(7.0f), nullptr);
  ASSERT_NE(csv.GetGlobal(6.0f), nullptr);
  EXPECT_EQ(csv.GetGlobal(6.0f)->role_MaxHP, 1000);
  EXPECT_EQ(csv.KeysOfGlobal(), std::vector<float>({6.0f}));
}

// Samples text, int, float and list columns from several tables, so a column bound to the wrong
// field shows up as a wrong value.
TEST(TableFormatTest, RecordsHoldEveryColumn) {
  const Csv csv(FixtureReader("valid"), 0);
  const auto* boss = csv.GetBoss(3);
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->resources, "boss0dog");
  EXPECT_EQ(boss->Camera_control, std::vector<float>({6, 1, 5, 3, 3, 4, 3}));
  EXPECT_EQ(boss->bullet, std::vector<int>({2101, 2102}));
  EXPECT_FLOAT_EQ(boss->effect, 1.5f);
  const auto* gun = csv.GetGun(301);
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->upgradeCost, std::vector<int>({100, 200, 300}));
  EXPECT_EQ(gun->addBulletNum, std::vector<int>({5, 7, 9}));
  EXPECT_EQ(gun->shopTag, 2);
  EXPECT_EQ(gun->shopTagSort, 1);
  const auto* g = csv.GetGlobal(6.0f);
  EXPECT_TRUE(g->shopPlayer_unlock.empty());
  EXPECT_EQ(g->camera_range, std::vector<float>({-20, 15, -45, 45}));
  EXPECT_FLOAT_EQ(g->gun_AimTime, 1.2f);
  const auto* m = csv.GetMonster(501);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->resources, "jeep0");
  EXPECT_EQ(m->attackTypeParameter, 2);
  EXPECT_EQ(m->kind, 20);
  EXPECT_EQ(m->max, 90);
}

// ---------------------------------------------------------------- A/B files

struct ArmCase {
  int abVersion;
  // True when the arm should read the files whose names end in 1.
  bool alternative;
};

class AbArmTest : public ::testing::TestWithParam<ArmCase> {};

// Every non-zero arm is the alternative one, not only arm 1.
TEST_P(AbArmTest, AlternativeFilesServeTheThreeSwitchableTables) {
  // Arm 0 is the baseline for comparing a table that has no alternative file.
  const Csv shipped(FixtureReader("valid"), 0);
  const Csv c(FixtureReader("valid"), GetParam().abVersion);
  const bool alt = GetParam().alternative;
  EXPECT_EQ(c.GetBullet(1101)->attack, alt ? 33 : 30);
  EXPECT_EQ(c.GetGameLevel(2)->reward, alt ? 150 : 120);
  EXPECT_EQ(c.GetMonster(101)->maxHP, alt ? 85 : 100);
  EXPECT_EQ(c.GetBoss(0)->HP_AI, shipped.GetBoss(0)->HP_AI);  // other tables have no alternative
  // The table also remembers which file it was read from, which is the name an error message would
  // need.
  EXPECT_EQ(c.table<_Scripts::CsvData::Monster>().file(), alt ? "data/Monster1.csv" : "data/Monster.csv");
}

INSTANTIATE_TEST_SUITE_P(Arms, AbArmTest,
                         ::testing::Values(ArmCase{0, false}, ArmCase{1, true}, ArmCase{2, true}, ArmCase{3, true}),
                         [](const auto& info) { return "Arm" + std::to_string(info.param.abVersion); });

// The source is process-wide state, so the steps depend on their order and the last one must clear
// it. The checks are EXPECT rather than ASSERT, so a failed comparison does not skip that
// clean-up.
TEST(TableFormatTest, TheAbSourceChoosesWhenNoVersionIsGiven) {
  const auto root = tables_test::FixtureRoot() / "valid";
  // The temporary Csv lives to the end of the full expression, so the record is read while its
  // tables still exist.
  EXPECT_EQ(Csv(root).GetBullet(1101)->attack, 30);  // no source: 0
  _Scripts::CsvData::SetAbVersionSource([] { return 1; });
  EXPECT_EQ(Csv(root).abVersion(), 1);
  EXPECT_EQ(Csv(root).GetBullet(1101)->attack, 33);
  // The source still answers 1 at this point, so reading 30 proves that the explicit 0 took
  // precedence.
  EXPECT_EQ(Csv(root, 0).GetBullet(1101)->attack, 30);  // an explicit version wins
  _Scripts::CsvData::SetAbVersionSource([] { return 3; });
  EXPECT_EQ(Csv(root).GetBullet(1101)->attack, 33);
  // An empty function removes the source, and the version falls back to 0. Without this, later
  // tests that give no version would load arm 3.
  _Scripts::CsvData::SetAbVersionSource({});
  EXPECT_EQ(_Scripts::CsvData::ReadAbVersion(), 0);
}

// ---------------------------------------------------------------- engine resources

TEST(TableFormatTest, StartUpReadsThroughTheWorldsResourceRoot) {
  engine::WorldConfig config;
  config.resourceRoot = (tables_test::FixtureRoot() / "valid").string();
  // The world is not handed to the loader, which finds the resource root through it. It must
  // therefore be built before the load and stay alive during it.
  engine::World world(config);
  const auto result = _Scripts::CsvDataUtil::LoadGameTables();
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.csv->KeysOfPlayer(), std::vector<int>({2, 1, 3}));
}

}  // namespace
