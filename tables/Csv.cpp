/*
 * Turns the comma-separated data files into typed, keyed tables while a Csv is being constructed.
 * A Schema per record class gives the file name and ties each column to a struct member; LoadTable
 * uses it to fetch the raw text through a TableReader, clean it, cut it into lines and cells, and
 * let the ReadCell overload for the member's type fill the record. Lines and cells are views into
 * the cleaned text, so that text must outlive them. The first bad file, row or cell throws
 * TableError out of the constructor, so no partly filled Csv can be used.
 */
#include "tables/Csv.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <tuple>
#include <utility>

#include "engine/core/Log.h"
#include "engine/resources/ResourcePath.h"
#include "tables/AbVersionSource.h"
#include "tables/ParseUtil.h"
#include "tables/TableError.h"

namespace _Scripts::CsvData {
namespace {

using CsvDataUtil::CellFormatError;
using CsvDataUtil::ParseUtil;

constexpr int kHeaderLines = 3;

// ---------------------------------------------------------------- schemas

template <class R, class T>
struct Column {
  std::string_view name;
  // The member's type T picks the ReadCell overload, so changing a field's type in the record
  // class also changes how its cell is parsed.
  T R::*member;
};

// Lets the compiler deduce R and T from the member pointer, so the schemas below need not spell
// them out.
template <class R, class T>
constexpr Column<R, T> Col(std::string_view name, T R::*member) {
  return {name, member};
}

// Per record class: the file name and the columns in file order (the first is the key).
template <class R>
struct Schema;

template <>
struct Schema<Boss> {
  static constexpr std::string_view name = "Boss";
  // With false, the same file is loaded whatever the A/B version is.
  static constexpr bool hasAlternative = false;
  // Cells are matched to columns by position alone. The header lines are skipped without being
  // compared with these names, which serve only error messages, so an entry moved here without
  // moving the file's column would read the wrong cell.
  static constexpr auto columns =
      std::make_tuple(Col("id", &Boss::id), Col("resources", &Boss::resources),
                      Col("Camera_control", &Boss::Camera_control), Col("Camera_position", &Boss::Camera_position),
                      Col("bullet", &Boss::bullet), Col("HP_AI", &Boss::HP_AI), Col("effect", &Boss::effect));
};

template <>
struct Schema<Bullet> {
  static constexpr std::string_view name = "Bullet";
  // With true, any non-zero A/B version loads the "1" file in place of this one; both files are
  // read with the same columns.
  static constexpr bool hasAlternative = true;
  static constexpr auto columns =
      std::make_tuple(Col("id", &Bullet::id), Col("attack", &Bullet::attack), Col("speed", &Bullet::speed),
                      Col("interval", &Bullet::interval), Col("range", &Bullet::range));
};

template <>
struct Schema<GameLevel> {
  static constexpr std::string_view name = "GameLevel";
  static constexpr bool hasAlternative = true;
  static constexpr auto columns =
      std::make_tuple(Col("id", &GameLevel::id), Col("sceneType", &GameLevel::sceneType), Col("type", &GameLevel::type),
                      Col("reward", &GameLevel::reward), Col("wave", &GameLevel::wave));
};

template <>
struct Schema<Global> {
  static constexpr std::string_view name = "Global";
  static constexpr bool hasAlternative = false;
  // The first column is the key, so this table is keyed by the float role_moveSpeed. Putting
  // another column in front would change the key, and its type must agree with the Table<Global,
  // float> member of Csv.
  static constexpr auto columns = std::make_tuple(
      Col("role_moveSpeed", &Global::role_moveSpeed), Col("role_MaxHP", &Global::role_MaxHP),
      Col("roleCar_MaxHP", &Global::roleCar_MaxHP), Col("roleCar_moveSpeed", &Global::roleCar_moveSpeed),
      Col("roleCar_bullet", &Global::roleCar_bullet), Col("explosiveBarrel_range", &Global::explosiveBarrel_range),
      Col("explosiveBarrel_damage", &Global::explosiveBarrel_damage), Col("shopVideo_money", &Global::shopVideo_money),
      Col("shopPlayer_unlock", &Global::shopPlayer_unlock), Col("key_level", &Global::key_level),
      Col("camera_range", &Global::camera_range), Col("jeepCamera_range", &Global::jeepCamera_range),
      Col("boss1_maxHP_AI", &Global::boss1_maxHP_AI), Col("copter_Interval", &Global::copter_Interval),
      Col("boss0_burn_damage", &Global::boss0_burn_damage), Col("boss0_burn_interval", &Global::boss0_burn_interval),
      Col("obstacle_reward", &Global::obstacle_reward), Col("vehicle_maxHP_AI", &Global::vehicle_maxHP_AI),
      Col("monster_HP_times", &Global::monster_HP_times), Col("monster_HP_rate", &Global::monster_HP_rate),
      Col("gun_AimTime", &Global::gun_AimTime));
};

template <>
struct Schema<Gun> {
  static constexpr std::string_view name = "Gun";
  static constexpr bool hasAlternative = false;
  static constexpr auto columns = std::make_tuple(
      Col("id", &Gun::id), Col("type", &Gun::type), Col("bullet", &Gun::bullet), Col("bulletNum", &Gun::bulletNum),
      Col("upgradeCost", &Gun::upgradeCost), Col("addBulletNum", &Gun::addBulletNum),
      Col("coolingTime", &Gun::coolingTime), Col("shopTag", &Gun::shopTag), Col("shopTagSort", &Gun::shopTagSort));
};

template <>
struct Schema<Monster> {
  static constexpr std::string_view name = "Monster";
  static constexpr bool hasAlternative = true;
  static constexpr auto columns =
      std::make_tuple(Col("id", &Monster::id), Col("resources", &Monster::resources), Col("type", &Monster::type),
                      Col("AIType", &Monster::AIType), Col("bullet", &Monster::bullet), Col("maxHP", &Monster::maxHP),
                      Col("moveSpeed", &Monster::moveSpeed), Col("standbyTime", &Monster::standbyTime),
                      Col("readyAttackTime", &Monster::readyAttackTime), Col("attackType", &Monster::attackType),
                      Col("attackTypeParameter", &Monster::attackTypeParameter), Col("kind", &Monster::kind),
                      Col("min", &Monster::min), Col("max", &Monster::max));
};

template <>
struct Schema<MonsterAI> {
  static constexpr std::string_view name = "MonsterAI";
  static constexpr bool hasAlternative = false;
  static constexpr auto columns = std::make_tuple(
      Col("id", &MonsterAI::id), Col("type", &MonsterAI::type), Col("standbyTime1", &MonsterAI::standbyTime1),
      Col("readyAttackTime", &MonsterAI::readyAttackTime), Col("attackTimes", &MonsterAI::attackTimes),
      Col("attackIntervalTime", &MonsterAI::attackIntervalTime), Col("standbyTime2", &MonsterAI::standbyTime2),
      Col("standbyTime3", &MonsterAI::standbyTime3), Col("kind", &MonsterAI::kind), Col("min", &MonsterAI::min),
      Col("max", &MonsterAI::max));
};

template <>
struct Schema<Player> {
  static constexpr std::string_view name = "Player";
  static constexpr bool hasAlternative = false;
  static constexpr auto columns =
      std::make_tuple(Col("id", &Player::id), Col("resources", &Player::resources), Col("shopTag", &Player::shopTag),
                      Col("shopTagSort", &Player::shopTagSort), Col("shopScale", &Player::shopScale));
};

template <>
struct Schema<Scenes> {
  static constexpr std::string_view name = "Scenes";
  static constexpr bool hasAlternative = false;
  static constexpr auto columns = std::make_tuple(Col("id", &Scenes::id), Col("resources", &Scenes::resources),
                                                  Col("pointPrefabName", &Scenes::pointPrefabName));
};

template <>
struct Schema<Supply> {
  static constexpr std::string_view name = "Supply";
  static constexpr bool hasAlternative = false;
  static constexpr auto columns = std::make_tuple(
      Col("id", &Supply::id), Col("type", &Supply::type), Col("content", &Supply::content), Col("HP1", &Supply::HP1),
      Col("HP2", &Supply::HP2), Col("HP3", &Supply::HP3), Col("HP4", &Supply::HP4), Col("HP5", &Supply::HP5));
};

template <>
struct Schema<UnlockChest> {
  static constexpr std::string_view name = "UnlockChest";
  static constexpr bool hasAlternative = false;
  // The key need not be called id: here it is unlockChest, and in the next two schemas it is
  // level.
  static constexpr auto columns =
      std::make_tuple(Col("unlockChest", &UnlockChest::unlockChest), Col("reward", &UnlockChest::reward));
};

template <>
struct Schema<UnlockLevel> {
  static constexpr std::string_view name = "UnlockLevel";
  static constexpr bool hasAlternative = false;
  static constexpr auto columns =
      std::make_tuple(Col("level", &UnlockLevel::level), Col("reward", &UnlockLevel::reward));
};

template <>
struct Schema<UnlockVideo> {
  static constexpr std::string_view name = "UnlockVideo";
  static constexpr bool hasAlternative = false;
  static constexpr auto columns =
      std::make_tuple(Col("level", &UnlockVideo::level), Col("reward", &UnlockVideo::reward));
};

template <>
struct Schema<Wave> {
  static constexpr std::string_view name = "Wave";
  static constexpr bool hasAlternative = false;
  static constexpr auto columns =
      std::make_tuple(Col("id", &Wave::id), Col("sceneId", &Wave::sceneId),
                      Col("wavePrefabName", &Wave::wavePrefabName), Col("remainingEnemy", &Wave::remainingEnemy));
};

// ---------------------------------------------------------------- cells

// Where a cell sits, for the error that names it.
struct CellPlace {
  // Held by reference: a CellPlace is meant to live only for the ReadCell call it is built for.
  const std::string& file;
  int line;
  int column;
  std::string_view columnName;
};

// Being noreturn, it lets the callers below dereference their optional straight after the failure
// check.
[[noreturn]] void BadCell(const CellPlace& at, std::string_view text, std::string problem) {
  throw TableError(at.file, at.line, at.column, std::string(at.columnName), std::string(text), std::move(problem));
}

void ReadCell(const CellPlace& at, std::string_view text, int& out) {
  const auto v = ParseUtil::ToInt(text);
  if (!v) BadCell(at, text, "not an int");
  out = *v;
}

void ReadCell(const CellPlace& at, std::string_view text, float& out) {
  const auto v = ParseUtil::ToFloat(text);
  if (!v) BadCell(at, text, "not a float");
  out = *v;
}

// Text cannot fail to parse, so the place is unused. Spaces around it are kept, and an empty cell
// gives an empty string.
void ReadCell(const CellPlace&, std::string_view text, std::string& out) { out.assign(text); }

// The parser knows only the piece that failed; the catch adds file, line and column, so callers
// meet a single error type.
void ReadCell(const CellPlace& at, std::string_view text, std::vector<int>& out) {
  try {
    out = ParseUtil::ParseInt2(text);
  } catch (const CellFormatError& e) {
    BadCell(at, text, "not an int list (\"" + e.piece() + "\" is not an int)");
  }
}

void ReadCell(const CellPlace& at, std::string_view text, std::vector<float>& out) {
  try {
    out = ParseUtil::ParseFloat2(text);
  } catch (const CellFormatError& e) {
    BadCell(at, text, "not a float list (\"" + e.piece() + "\" is not a float)");
  }
}

// ---------------------------------------------------------------- table files

// The record lines of a table file: each with its line number (from 1, headers counted).
std::vector<std::pair<int, std::string_view>> RecordLines(const std::string& text) {
  // The views point into `text`, so the caller must keep that string alive and unchanged while it
  // uses the result.
  std::vector<std::pair<int, std::string_view>> lines;
  std::string_view all(text);
  size_t start = 0;
  int number = 0;
  // The test is <= so that the last line, which has no CR after it, is still taken. For "a\rb"
  // (size 3) start goes 0, 2, 4: two lines, then the loop ends. An empty text counts as one empty
  // line, which falls under the headers.
  while (start <= all.size()) {
    size_t end = all.find('\r', start);
    if (end == std::string_view::npos) end = all.size();
    ++number;
    if (number > kHeaderLines) lines.emplace_back(number, all.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Why a table file gave no records, for the warning that names it: an empty table is
// allowed, but it is nearly always a file saved with the wrong line ends.
std::string EmptyReason(const std::string& raw) {
  // Needs the raw text: Normalise deletes the LFs that are counted below.
  const bool blank = raw.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
  if (blank) return "the file is empty";
  const size_t lineFeeds = static_cast<size_t>(std::count(raw.begin(), raw.end(), '\n'));
  // Without any CR the whole file is one line and disappears as a header. Three LFs or more show
  // that it did hold several lines, so the line ends are named as the cause.
  if (raw.find('\r') == std::string::npos && lineFeeds >= static_cast<size_t>(kHeaderLines))
    return "its lines end in LF only; table lines must end in CR LF or CR, so the whole file reads as one line";
  return "the file holds only its header lines";
}

// The whole text minus its trailing white space, with every LF removed.
std::string Normalise(const std::string& raw) {
  // Trimming first keeps a final line end from becoming an extra empty record. Only the end of the
  // whole text is trimmed, not each line, and commas stay, so empty cells closing the last row
  // still count.
  size_t end = raw.size();
  while (end > 0 && (raw[end - 1] == ' ' || raw[end - 1] == '\t' || raw[end - 1] == '\r' || raw[end - 1] == '\n' ||
                     raw[end - 1] == '\v' || raw[end - 1] == '\f'))
    --end;
  std::string text;
  text.reserve(end);
  // Dropping each LF turns CR LF into the single CR that RecordLines splits at.
  for (size_t i = 0; i < end; ++i)
    if (raw[i] != '\n') text.push_back(raw[i]);
  return text;
}

// Gives one cell more than there are commas: "1,,3" gives "1", "" and "3", and an empty line gives
// one empty cell. The vector is passed in so that its storage is reused from row to row.
void SplitCells(std::string_view line, std::vector<std::string_view>& cells) {
  cells.clear();
  size_t start = 0;
  while (true) {
    const size_t end = line.find(',', start);
    if (end == std::string_view::npos) {
      cells.push_back(line.substr(start));
      return;
    }
    cells.push_back(line.substr(start, end - start));
    start = end + 1;
  }
}

template <class S>
std::string_view ColumnName(size_t index) {
  std::string_view name;
  size_t i = 0;
  // The tuple's elements differ in type and cannot be indexed at run time, so the fold visits
  // every column and keeps the name where the counter meets `index`. For Bullet, index 2 gives
  // "speed"; an index past the end leaves the name empty.
  std::apply([&](const auto&... col) { ((i++ == index ? (void)(name = col.name) : (void)0), ...); }, S::columns);
  return name;
}

std::string FileOf(std::string_view table, bool alternative) {
  return "data/" + std::string(table) + (alternative ? "1" : "") + ".csv";
}

// Fills one table from its file. R selects the schema, and K must be able to hold the type of its
// first column.
template <class R, class K>
void LoadTable(const TableReader& reader, int abVersion, Table<R, K>& table) {
  using S = Schema<R>;
  constexpr size_t columnCount = std::tuple_size_v<decltype(S::columns)>;
  // Both conditions are needed: version 2 gives "data/Monster1.csv" but still "data/Gun.csv".
  const std::string file = FileOf(S::name, S::hasAlternative && abVersion != 0);
  // Set before anything can fail; the Global check in the constructor also takes the file name
  // from here.
  table.SetFile(file);

  // An empty reader is treated like a missing file, since calling an empty std::function would
  // throw a different error.
  std::optional<std::string> raw = reader ? reader(file) : std::nullopt;
  if (!raw) throw TableError(file, 0, 0, "", "", "table file is missing");
  // Must stay in scope until the loop ends: `lines` and `cells` only point into it.
  const std::string text = Normalise(*raw);
  const auto lines = RecordLines(text);
  // A table without rows is only a warning here; the constructor turns it into an error for Global
  // alone.
  if (lines.empty()) engine::Log::Warning("data warning in " + file + ": the table has no rows: " + EmptyReason(*raw));
  table.Reserve(lines.size());

  std::vector<std::string_view> cells;
  for (const auto& numbered : lines) {
    const int lineNumber = numbered.first;  // plain names: lambdas below capture them
    const std::string_view line = numbered.second;
    SplitCells(line, cells);
    // Must come before the cells are read, because cells[column] is not bounds-checked. The error
    // names the first missing column: a Bullet row of 3 cells reports column 4, "interval". A
    // blank line between records also ends here, as it has one cell and every schema has at least
    // two columns.
    if (cells.size() < columnCount) {
      throw TableError(
          file, lineNumber, static_cast<int>(cells.size()) + 1, std::string(ColumnName<S>(cells.size())),
          std::string(line),
          "row has " + std::to_string(cells.size()) + " cells, the table needs " + std::to_string(columnCount));
    }
    R record{};
    size_t column = 0;
    // The comma fold runs left to right, so `column` steps in line with the schema: each cell is
    // read before the counter moves on. Cells past the last column are never visited.
    std::apply(
        [&](const auto&... col) {
          ((ReadCell(CellPlace{file, lineNumber, static_cast<int>(column + 1), col.name}, cells[column],
                     record.*(col.member)),
            ++column),
           ...);
        },
        S::columns);
    // Copied out before the record is moved into the table, since the error below still needs the
    // key.
    const K key = record.*(std::get<0>(S::columns).member);
    // Add refuses a key that is already present; LineOfKey then finds the earlier row, so the
    // message names both lines.
    if (!table.Add(std::move(record), key, lineNumber)) {
      throw TableError(file, lineNumber, 1, std::string(std::get<0>(S::columns).name), std::string(cells[0]),
                       "duplicate key (first used on line " + std::to_string(table.LineOfKey(key)) + ")");
    }
  }
}

}  // namespace

// ---------------------------------------------------------------- readers

TableReader ResourceTableReader() {
  return [](std::string_view relativePath) { return engine::ReadResourceText(relativePath); };
}

// The returned reader owns its copy of root, so it may outlive the caller's path. A path that does
// not resolve and a file that does not open both give nothing, which LoadTable reports as a
// missing file.
TableReader DirectoryTableReader(std::filesystem::path root) {
  return [root = std::move(root)](std::string_view relativePath) -> std::optional<std::string> {
    const auto path = engine::ResolveResourcePath(root, relativePath);
    if (!path) return std::nullopt;
    // Binary mode keeps the CRs; a text mode that turned CR LF into LF would leave no line ends to
    // split at.
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  };
}

// ---------------------------------------------------------------- Csv

Csv::Csv() : Csv(ResourceTableReader(), ReadAbVersion()) {}

// Tests whether a version was given, not its value: an explicit 0 selects the shipped tables
// without asking ReadAbVersion.
Csv::Csv(const std::filesystem::path& root, std::optional<int> abVersion)
    : Csv(DirectoryTableReader(root), abVersion ? *abVersion : ReadAbVersion()) {}

// The other constructors end here. One version is used for all tables, so a change of the source
// during loading cannot mix them. Loading stops at the first failure, so when several files are
// bad only the earliest in this order is reported.
Csv::Csv(const TableReader& reader, int abVersion) : abVersion_(abVersion) {
  LoadTable(reader, abVersion, boss_);
  LoadTable(reader, abVersion, bullet_);
  LoadTable(reader, abVersion, gameLevel_);
  LoadTable(reader, abVersion, global_);
  LoadTable(reader, abVersion, gun_);
  LoadTable(reader, abVersion, monster_);
  LoadTable(reader, abVersion, monsterAI_);
  LoadTable(reader, abVersion, player_);
  LoadTable(reader, abVersion, scenes_);
  LoadTable(reader, abVersion, supply_);
  LoadTable(reader, abVersion, unlockChest_);
  LoadTable(reader, abVersion, unlockLevel_);
  LoadTable(reader, abVersion, unlockVideo_);
  LoadTable(reader, abVersion, wave_);
  // Only the first Global row is read, but there must be one: every tuning value lives there.
  if (global_.empty()) {
    // LoadTable does not keep the raw text, so the file is read again just to explain why it has
    // no rows. If that second read gives nothing, the reason falls back to "the file is empty".
    const std::optional<std::string> raw = reader ? reader(global_.file()) : std::nullopt;
    throw TableError(global_.file(), 0, 0, "", "", "the table has no rows: " + EmptyReason(raw.value_or("")));
  }
}

}  // namespace _Scripts::CsvData
