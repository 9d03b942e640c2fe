#pragma once
// The static query layer over the loaded tables: ordered id lists and lookup maps built
// once at start-up, the level-cycle rules (the 90-level cycle, the health ratio, the
// level-scaled enemy rows) and the unlock-reward rules of the shop and reward dialogs.
//
// Before Load every lookup gives null, -1 or an empty list.

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "tables/Csv.h"

namespace _Scripts::CsvDataUtil {

class CsvUtils {
 public:
  static constexpr int cycleNum = 90;  // length of the level cycle

  // Builds the indexes; a duplicate map key (two items on one shop slot, a reward given
  // twice by the same table) or an UnlockLevel table out of level order is a TableError,
  // and the previous state stays in place.
  static void Load(std::shared_ptr<const CsvData::Csv> csv1);
  static const CsvData::Csv* csv();

  // --- records (null when absent) ---
  static const CsvData::Gun* GetGun(int id);
  static const CsvData::Bullet* GetBullet(int id);
  static const CsvData::Supply* GetSupply(int id);
  static const CsvData::Player* GetPlayer(int id);
  static const CsvData::Monster* GetMonster(int num);
  static const CsvData::MonsterAI* GetMonsterAI(int id);
  static const CsvData::Wave* GetWave(int num);
  static const CsvData::Boss* GetBoss(int num);
  static const CsvData::Scenes* GetScene(int id);
  // The row that serves a level number: row 1 serves only level 1; row 91 serves 91, 181, ...
  static const CsvData::GameLevel* GetGameLevel(int level);

  // --- lists in table order ---
  static const std::vector<int>& GetRoleIndex();
  static const std::vector<int>& GetMonsterKey();
  static const std::vector<int>& GetGunIndex();
  static const std::vector<int>& GetSupplyIndex();

  // --- level rules ---
  static int GetNowLevel(int level);  // ((level - 1) mod 90) + 1, truncating remainder
  static float GetHpRatio();          // enemy health multiplier of the saved level's cycle
  static int GetMonsterIdByLevel(int id, int level);
  static int GetMonsterAIByLevel(int id, int level);
  static int GetMonsterInitId(int id);  // the pool-sharing base row of a level variant

  // --- unlock rules ---
  static int GetIndexByVideo(int level);
  static bool IsHaveVideo(int level);
  static int GetIndexByChest(int num);
  static int GetIndexByLevel(int num);
  static int GetProgress(int num);
  static int GetProgressMax(int num);
  static int IsVideoReward(int id);
  static int IsChestReward(int id);
  static int IsLevelReward(int id);
  static bool isGunPass(int itemId);

  // --- shop grid (an absent slot logs "data error" and gives -1) ---
  static int GetPlayerId(int gIndex, int index);
  static int GetGunId(int gIndex, int index);

  // Bullets of a gun at an upgrade level: bulletNum plus the first `level` upgrade gains.
  static int GetBulletNum(int id, int level);

  // First-run seeding of the owned role and gun: the first role and the first gun of shop
  // slot (1, 1) are flagged owned and equipped.
  static void InitFirst();

 private:
  struct State {
    std::shared_ptr<const CsvData::Csv> csv;
    std::vector<int> roleIndex;
    std::vector<int> enemyIndex;
    std::vector<int> monstAiIndex;
    std::vector<int> gunIndex;
    std::vector<int> supplyIndex;
    std::vector<int> levelList;
    std::unordered_map<int, int> videoMap;
    std::unordered_map<int, int> videoGiftMap;
    std::unordered_map<int, int> chestMap;
    std::unordered_map<int, int> chestGiftMap;
    std::unordered_map<int, int> levelMap;
    std::unordered_map<int, int> levelGiftMap;
    std::unordered_map<int, int> roleMap;
    std::unordered_map<int, int> gunMap;
    std::unordered_map<int, int> monstInitIdMap;  // filled on demand
  };
  static inline State state;
};

}  // namespace _Scripts::CsvDataUtil
