#pragma once
// Loads all fourteen data tables at once, one keyed table per record class.
//
// File format: trailing white space of the whole text is dropped, every LF is deleted and
// the text is split at CR (so CR LF or CR line ends); the first three lines are headers;
// every later line is one record, split at every comma with no quoting and no trimming;
// cells beyond the record's columns are ignored. Bullet, GameLevel and Monster have
// alternative files ("data/Bullet1.csv" ...) chosen when the A/B version is non-zero.
//
// A missing file, a short row, a cell that does not read as its kind or a duplicate key
// throws TableError; nothing is half-loaded. Lookups of absent keys give null.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "tables/CsvRecords.h"
#include "tables/CsvTable.h"

namespace _Scripts::CsvData {

// Reads one table file given its path relative to the resources root ("data/Gun.csv");
// nothing when the file is missing.
using TableReader = std::function<std::optional<std::string>(std::string_view relativePath)>;

// Files through the engine's resource reader (the current world's resources root).
TableReader ResourceTableReader();
// Files under a directory of one's choice (tests, tools).
TableReader DirectoryTableReader(std::filesystem::path root);

class Csv {
 public:
  // The shipped tables; the A/B version comes from ReadAbVersion().
  Csv();
  // Tables under `root`; the A/B version is given or, when absent, read from ReadAbVersion().
  explicit Csv(const std::filesystem::path& root, std::optional<int> abVersion = std::nullopt);
  Csv(const TableReader& reader, int abVersion);

  const Boss* GetBoss(int id) const { return boss_.Find(id); }
  const Bullet* GetBullet(int id) const { return bullet_.Find(id); }
  const GameLevel* GetGameLevel(int id) const { return gameLevel_.Find(id); }
  const Global* GetGlobal(float role_moveSpeed) const { return global_.Find(role_moveSpeed); }
  const Gun* GetGun(int id) const { return gun_.Find(id); }
  const Monster* GetMonster(int id) const { return monster_.Find(id); }
  const MonsterAI* GetMonsterAI(int id) const { return monsterAI_.Find(id); }
  const Player* GetPlayer(int id) const { return player_.Find(id); }
  const Scenes* GetScenes(int id) const { return scenes_.Find(id); }
  const Supply* GetSupply(int id) const { return supply_.Find(id); }
  const UnlockChest* GetUnlockChest(int unlockChest) const { return unlockChest_.Find(unlockChest); }
  const UnlockLevel* GetUnlockLevel(int level) const { return unlockLevel_.Find(level); }
  const UnlockVideo* GetUnlockVideo(int level) const { return unlockVideo_.Find(level); }
  const Wave* GetWave(int id) const { return wave_.Find(id); }

  const std::vector<int>& KeysOfBoss() const { return boss_.keys(); }
  const std::vector<int>& KeysOfBullet() const { return bullet_.keys(); }
  const std::vector<int>& KeysOfGameLevel() const { return gameLevel_.keys(); }
  const std::vector<float>& KeysOfGlobal() const { return global_.keys(); }
  const std::vector<int>& KeysOfGun() const { return gun_.keys(); }
  const std::vector<int>& KeysOfMonster() const { return monster_.keys(); }
  const std::vector<int>& KeysOfMonsterAI() const { return monsterAI_.keys(); }
  const std::vector<int>& KeysOfPlayer() const { return player_.keys(); }
  const std::vector<int>& KeysOfScenes() const { return scenes_.keys(); }
  const std::vector<int>& KeysOfSupply() const { return supply_.keys(); }
  const std::vector<int>& KeysOfUnlockChest() const { return unlockChest_.keys(); }
  const std::vector<int>& KeysOfUnlockLevel() const { return unlockLevel_.keys(); }
  const std::vector<int>& KeysOfUnlockVideo() const { return unlockVideo_.keys(); }
  const std::vector<int>& KeysOfWave() const { return wave_.keys(); }

  // The whole table of a record class, with file name and lines (derived indexes and checks).
  template <class R>
  const auto& table() const;

  int abVersion() const { return abVersion_; }

 private:
  int abVersion_ = 0;
  Table<Boss> boss_;
  Table<Bullet> bullet_;
  Table<GameLevel> gameLevel_;
  Table<Global, float> global_;
  Table<Gun> gun_;
  Table<Monster> monster_;
  Table<MonsterAI> monsterAI_;
  Table<Player> player_;
  Table<Scenes> scenes_;
  Table<Supply> supply_;
  Table<UnlockChest> unlockChest_;
  Table<UnlockLevel> unlockLevel_;
  Table<UnlockVideo> unlockVideo_;
  Table<Wave> wave_;
};

template <class R>
const auto& Csv::table() const {
  if constexpr (std::is_same_v<R, Boss>)
    return boss_;
  else if constexpr (std::is_same_v<R, Bullet>)
    return bullet_;
  else if constexpr (std::is_same_v<R, GameLevel>)
    return gameLevel_;
  else if constexpr (std::is_same_v<R, Global>)
    return global_;
  else if constexpr (std::is_same_v<R, Gun>)
    return gun_;
  else if constexpr (std::is_same_v<R, Monster>)
    return monster_;
  else if constexpr (std::is_same_v<R, MonsterAI>)
    return monsterAI_;
  else if constexpr (std::is_same_v<R, Player>)
    return player_;
  else if constexpr (std::is_same_v<R, Scenes>)
    return scenes_;
  else if constexpr (std::is_same_v<R, Supply>)
    return supply_;
  else if constexpr (std::is_same_v<R, UnlockChest>)
    return unlockChest_;
  else if constexpr (std::is_same_v<R, UnlockLevel>)
    return unlockLevel_;
  else if constexpr (std::is_same_v<R, UnlockVideo>)
    return unlockVideo_;
  else {
    static_assert(std::is_same_v<R, Wave>, "not a table record");
    return wave_;
  }
}

}  // namespace _Scripts::CsvData
