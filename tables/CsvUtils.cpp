/*
 * Builds id lists and int-to-int maps from a loaded Csv and answers questions about levels,
 * rewards and shop slots from them. Load checks rows while it fills a local State and puts that in
 * place last, so a TableError leaves the earlier tables in use. Later calls read this one shared
 * state: record getters pass their id to the held Csv, while the level rules choose among rows by
 * position in the 90-level cycle. Saved progress is read and written through LocalDataManager.
 */
#include "tables/CsvUtils.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "progress/LocalDataManager.h"
#include "tables/TableError.h"

namespace _Scripts::CsvDataUtil {
namespace {

using namespace _Scripts::CsvData;

int FindOr(const std::unordered_map<int, int>& map, int key, int absent) {
  auto it = map.find(key);
  return it == map.end() ? absent : it->second;
}

// Adds key -> value; a key already present is a data error at the row that repeats it.
template <class R>
void AddUnique(std::unordered_map<int, int>& map, int key, int value, const Table<R>& table, size_t position,
               int column, const char* columnName, const std::string& text, const std::string& what) {
  // emplace keeps the earlier entry, whose value is that row's table key (a level, chest number or
  // id), so LineOfKey can name the line of the first use. A caller must therefore pass the table's
  // own key as value.
  auto [it, added] = map.emplace(key, value);
  if (!added) {
    throw TableError(table.file(), table.LineOf(position), column, columnName, text,
                     what + " (also on line " + std::to_string(table.LineOfKey(it->second)) + ")");
  }
}

std::string ShopSlotText(int tag, int sort) { return std::to_string(tag) + "," + std::to_string(sort); }

// A shop slot is keyed tag * 100 + place: the place must stay below 100 or two slots share a
// key, and the tag small enough for the key to fit an int.
constexpr int kMaxShopTag = std::numeric_limits<int>::max() / 100 - 1;

template <class R>
void CheckShopSlot(const Table<R>& table, size_t position, int tagColumn, int tag, int sort) {
  // The limit is 21474835: its highest key, 21474835 * 100 + 99 = 2147483599, still fits an int.
  if (tag < 0 || tag > kMaxShopTag)
    throw TableError(table.file(), table.LineOf(position), tagColumn, "shopTag", std::to_string(tag),
                     "a shop group must be 0 to " + std::to_string(kMaxShopTag));
  // Group 1 with place 100 would get key 200, the key of group 2, place 0. The place column
  // directly follows the tag column, hence tagColumn + 1.
  if (sort < 0 || sort > 99)
    throw TableError(table.file(), table.LineOf(position), tagColumn + 1, "shopTagSort", std::to_string(sort),
                     "a place in a shop group must be 0 to 99");
}

// Values whose range the cell kind alone does not fix: enemy health scales by them, and a
// value outside would make an enemy that cannot die or a level that never ends.
void CheckHealthCells(const Csv& c) {
  const auto& monsters = c.table<Monster>();
  for (size_t i = 0; i < monsters.size(); ++i) {
    const Monster& m = monsters.rows()[i];
    if (m.maxHP < 1)
      throw TableError(monsters.file(), monsters.LineOf(i), 6, "maxHP", std::to_string(m.maxHP),
                       "an enemy's health must be at least 1");
  }
  const auto& globals = c.table<Global>();
  if (globals.empty()) return;
  const Global& g = globals.rows().front();
  if (g.monster_HP_times < 0)
    throw TableError(globals.file(), globals.LineOf(0), 19, "monster_HP_times", std::to_string(g.monster_HP_times),
                     "the cap on health steps cannot be negative");
  if (g.monster_HP_rate < 0)
    throw TableError(globals.file(), globals.LineOf(0), 20, "monster_HP_rate", std::to_string(g.monster_HP_rate),
                     "the health added per step cannot be negative");
}

}  // namespace

// ---------------------------------------------------------------- loading

void CsvUtils::Load(std::shared_ptr<const Csv> csv1) {
  if (!csv1) throw TableError("data", 0, 0, "", "", "tables are not loaded");
  State s;
  const Csv& c = *csv1;

  // Keys stay in file order, which matters later: the level lookups return the first row that
  // fits.
  s.monstAiIndex = c.KeysOfMonsterAI();
  s.enemyIndex = c.KeysOfMonster();
  s.gunIndex = c.KeysOfGun();

  const auto& videos = c.table<UnlockVideo>();
  for (size_t i = 0; i < videos.size(); ++i) {
    const UnlockVideo& r = videos.rows()[i];
    // Rows with reward 0 are kept here, so the level still counts in IsHaveVideo, but they stay
    // out of videoGiftMap, where a second 0 would be a duplicate.
    s.videoMap[r.level] = r.reward;
    if (r.reward != 0)
      AddUnique(s.videoGiftMap, r.reward, r.level, videos, i, 2, "reward", std::to_string(r.reward),
                "item offered for a video at two levels");
  }
  const auto& chests = c.table<UnlockChest>();
  for (size_t i = 0; i < chests.size(); ++i) {
    const UnlockChest& r = chests.rows()[i];
    s.chestMap[r.unlockChest] = r.reward;
    AddUnique(s.chestGiftMap, r.reward, r.unlockChest, chests, i, 2, "reward", std::to_string(r.reward),
              "item given by two chests");
  }
  const auto& levels = c.table<UnlockLevel>();
  for (size_t i = 0; i < levels.size(); ++i) {
    const UnlockLevel& r = levels.rows()[i];
    // The progress bar walks the milestones in order; a table out of order would show nonsense.
    if (i > 0 && r.level <= levels.rows()[i - 1].level)
      throw TableError(levels.file(), levels.LineOf(i), 1, "level", std::to_string(r.level),
                       "levels must rise from row to row");
    s.levelMap[r.level] = r.reward;
    AddUnique(s.levelGiftMap, r.reward, r.level, levels, i, 2, "reward", std::to_string(r.reward),
              "item given at two levels");
  }
  // Strictly rising after the check above; the first-match loops of GetIndexByLevel, GetProgress
  // and GetProgressMax depend on it.
  s.levelList = c.KeysOfUnlockLevel();
  s.supplyIndex = c.KeysOfSupply();

  const auto& players = c.table<Player>();
  for (size_t i = 0; i < players.size(); ++i) {
    const Player& r = players.rows()[i];
    CheckShopSlot(players, i, 3, r.shopTag, r.shopTagSort);
    AddUnique(s.roleMap, r.shopTag * 100 + r.shopTagSort, r.id, players, i, 3, "shopTag",
              ShopSlotText(r.shopTag, r.shopTagSort), "two roles on one shop slot");
  }
  const auto& guns = c.table<Gun>();
  for (size_t i = 0; i < guns.size(); ++i) {
    const Gun& r = guns.rows()[i];
    // The skip comes before the slot check, so the shop cells of a jeep gun may hold any int, and
    // GetGunId never finds such a gun.
    if (r.type == 9) continue;  // jeep guns are not sold
    CheckShopSlot(guns, i, 8, r.shopTag, r.shopTagSort);
    AddUnique(s.gunMap, r.shopTag * 100 + r.shopTagSort, r.id, guns, i, 8, "shopTag",
              ShopSlotText(r.shopTag, r.shopTagSort), "two guns on one shop slot");
  }
  s.roleIndex = c.KeysOfPlayer();
  CheckHealthCells(c);

  s.csv = std::move(csv1);
  // The whole State is replaced, so base ids cached in monstInitIdMap for earlier tables go with
  // it.
  state = std::move(s);
}

const Csv* CsvUtils::csv() { return state.csv.get(); }

// ---------------------------------------------------------------- records

const Gun* CsvUtils::GetGun(int id) { return state.csv ? state.csv->GetGun(id) : nullptr; }
const Bullet* CsvUtils::GetBullet(int id) { return state.csv ? state.csv->GetBullet(id) : nullptr; }
const Supply* CsvUtils::GetSupply(int id) { return state.csv ? state.csv->GetSupply(id) : nullptr; }
const Player* CsvUtils::GetPlayer(int id) { return state.csv ? state.csv->GetPlayer(id) : nullptr; }
const Monster* CsvUtils::GetMonster(int num) { return state.csv ? state.csv->GetMonster(num) : nullptr; }
const MonsterAI* CsvUtils::GetMonsterAI(int id) { return state.csv ? state.csv->GetMonsterAI(id) : nullptr; }
const Wave* CsvUtils::GetWave(int num) { return state.csv ? state.csv->GetWave(num) : nullptr; }
const Boss* CsvUtils::GetBoss(int num) { return state.csv ? state.csv->GetBoss(num) : nullptr; }
const Scenes* CsvUtils::GetScene(int id) { return state.csv ? state.csv->GetScenes(id) : nullptr; }

const GameLevel* CsvUtils::GetGameLevel(int level) {
  int id = GetNowLevel(level);
  if (level != 1 && id == 1) id = cycleNum + 1;  // row 1 is the tutorial, played once
  return state.csv ? state.csv->GetGameLevel(id) : nullptr;
}

const std::vector<int>& CsvUtils::GetRoleIndex() { return state.roleIndex; }
const std::vector<int>& CsvUtils::GetMonsterKey() { return state.enemyIndex; }
const std::vector<int>& CsvUtils::GetGunIndex() { return state.gunIndex; }
const std::vector<int>& CsvUtils::GetSupplyIndex() { return state.supplyIndex; }

// ---------------------------------------------------------------- level rules

// In 64 bits: a damaged save may hold any int, and level - 1 must not overflow.
int CsvUtils::GetNowLevel(int level) { return static_cast<int>(((static_cast<long long>(level) - 1) % cycleNum) + 1); }

float CsvUtils::GetHpRatio() {
  const int level = LocalDataManager::GetLocalData(LocalDataType::Level, 1);
  // A negative step only comes from a damaged save; it must not weaken the enemies.
  int steps = static_cast<int>(std::max(0LL, (static_cast<long long>(level) - 1) / cycleNum));
  if (steps == 0) return 1.0f;
  const Csv* c = csv();
  if (!c || c->KeysOfGlobal().empty()) return 1.0f;
  const Global& g = c->table<Global>().rows().front();
  // With a cap of 5 and a rate of 0.2, level 901 has 900 / 90 = 10 steps, cut to 5, so the ratio
  // is 1 + 0.2 * 5 = 2. Load refuses a negative cap or rate, which keeps the ratio at 1 or more.
  steps = std::min(steps, g.monster_HP_times);
  return 1.0f + g.monster_HP_rate * static_cast<float>(steps);
}

// Swaps an enemy row for the one of the same type and kind whose min to max range holds the cycle
// level: level 95 becomes 5, so a row serving 1 to 10 fits. Where ranges overlap the earlier row
// wins; an unknown id or no fitting row gives id back.
int CsvUtils::GetMonsterIdByLevel(int id, int level) {
  const Monster* self = GetMonster(id);
  if (!self) return id;
  const int n = GetNowLevel(level);
  for (int key : state.enemyIndex) {
    const Monster* m = GetMonster(key);
    if (m->type == self->type && m->kind == self->kind && m->min <= n && n <= m->max) return key;
  }
  return id;
}

// Works like GetMonsterIdByLevel, except that kind alone marks the family; type is not compared.
int CsvUtils::GetMonsterAIByLevel(int id, int level) {
  const MonsterAI* self = GetMonsterAI(id);
  if (!self) return id;
  const int n = GetNowLevel(level);
  for (int key : state.monstAiIndex) {
    const MonsterAI* a = GetMonsterAI(key);
    if (a->kind == self->kind && a->min <= n && n <= a->max) return key;
  }
  return id;
}

// The base row is the first of the same type and kind whose range starts at level 1. The answer is
// cached, even when it is only the id itself, so each id is searched for once per Load.
int CsvUtils::GetMonsterInitId(int id) {
  if (auto it = state.monstInitIdMap.find(id); it != state.monstInitIdMap.end()) return it->second;
  int result = id;
  if (const Monster* self = GetMonster(id)) {
    for (int key : state.enemyIndex) {
      const Monster* m = GetMonster(key);
      if (m->type == self->type && m->kind == self->kind && m->min == 1) {
        result = key;
        break;
      }
    }
  }
  state.monstInitIdMap[id] = result;
  return result;
}

// ---------------------------------------------------------------- unlock rules

int CsvUtils::GetIndexByVideo(int level) { return FindOr(state.videoMap, level, -1); }

bool CsvUtils::IsHaveVideo(int level) {
  if (state.videoMap.contains(level)) return true;
  // Past level 20 each tenth level has a video even without a table row: 30 gives true here while
  // GetIndexByVideo may still give -1.
  return level > 20 && level % 10 == 0;
}

int CsvUtils::GetIndexByChest(int num) { return FindOr(state.chestMap, num, -1); }

// Gives the reward of the nearest milestone at or above num. With milestones 3 and 7, num 4 gives
// the reward of 7 and num 8 gives -1.
int CsvUtils::GetIndexByLevel(int num) {
  for (int e : state.levelList)
    if (e >= num) return state.levelMap.at(e);
  return -1;
}

// Gives the length of the stretch num lies in: with milestones 3, 7 and 12, num 5 gives 7 - 3 = 4.
// Past the last milestone it is 10, the spacing GetProgressMax uses there.
int CsvUtils::GetProgress(int num) {
  int previous = 0;
  for (int e : state.levelList) {
    if (previous < num && num <= e) return e - previous;
    previous = e;
  }
  return 10;
}

int CsvUtils::GetProgressMax(int num) {
  for (int e : state.levelList)
    if (e >= num) return e;
  // Beyond the table the milestones are the levels whose last digit is 7.
  const long long r = (static_cast<long long>(num) - 47) % 10;
  // For num 50, r is 3 and the next milestone is 50 - 3 + 10 = 57; 57 itself has r 0 and stays.
  const long long next = r == 0 ? num : num - r + 10;
  return static_cast<int>(std::min<long long>(next, std::numeric_limits<int>::max()));
}

// The gift maps run the other way, from an item to the level or chest number that gives it; -1
// means the table does not list the item.
int CsvUtils::IsVideoReward(int id) { return FindOr(state.videoGiftMap, id, -1); }
int CsvUtils::IsChestReward(int id) { return FindOr(state.chestGiftMap, id, -1); }
int CsvUtils::IsLevelReward(int id) { return FindOr(state.levelGiftMap, id, -1); }

bool CsvUtils::isGunPass(int itemId) {
  const int level = LocalDataManager::GetLocalData(LocalDataType::Level, 0);
  const int cardShow = LocalDataManager::GetLocalData(LocalDataType::CardShow, 0);
  const int v = IsVideoReward(itemId);
  const int c = IsChestReward(itemId);
  const int l = IsLevelReward(itemId);
  // The comparison is strict: an item given at level 12 passes once the saved level is 13.
  const bool levelPassed = l != -1 && l < level;
  // An item offered for a video ignores the chests: it passes by its video level or its milestone
  // level.
  if (v != -1) return v < level || levelPassed;
  return levelPassed || (c != -1 && c < cardShow);
}

// ---------------------------------------------------------------- shop grid

int CsvUtils::GetPlayerId(int gIndex, int index) {
  // index must be 0 to 99 here as well: (1, 100) would form key 200, the slot (2, 0).
  const int id = FindOr(state.roleMap, gIndex * 100 + index, -1);
  if (id == -1) engine::Log::Error("data error");
  return id;
}

int CsvUtils::GetGunId(int gIndex, int index) {
  const int id = FindOr(state.gunMap, gIndex * 100 + index, -1);
  if (id == -1) engine::Log::Error("data error");
  return id;
}

int CsvUtils::GetBulletNum(int id, int level) {
  const Gun* gun = GetGun(id);
  if (!gun) return 0;
  // A negative level counts as 0 and one past the list as its full length. With bulletNum 30 and
  // gains 5 and 10, level 1 gives 35 and level 9 gives 45.
  const size_t k = std::min(static_cast<size_t>(std::max(level, 0)), gun->addBulletNum.size());
  int total = gun->bulletNum;
  for (size_t i = 0; i < k; ++i) total += gun->addBulletNum[i];
  return total;
}

// ---------------------------------------------------------------- first run

void CsvUtils::InitFirst() {
  // Needs Load first; with empty lists nothing is flagged. Load allows one role per slot, so the
  // search can stop at the first match.
  for (int id : state.roleIndex) {
    const Player* p = GetPlayer(id);
    if (p->shopTag == 1 && p->shopTagSort == 1) {
      LocalDataManager::SetRoleFlag(id);
      LocalDataManager::SetLocalData(LocalDataType::RoleId, id);
      break;
    }
  }
  for (int id : state.gunIndex) {
    const Gun* g = GetGun(id);
    if (g->shopTag == 1 && g->shopTagSort == 1) {
      LocalDataManager::SetGunFlag(id);
      LocalDataManager::SetLocalData(LocalDataType::GunId, id);
      break;
    }
  }
}

}  // namespace _Scripts::CsvDataUtil
