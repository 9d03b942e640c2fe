/*
 * Looks up the saved level's boss afresh on every call, so no cached row can go stale.
 */
#include "enemies/BossManager.h"

#include "progress/LocalDataManager.h"
#include "tables/CsvUtils.h"

using _Scripts::CsvDataUtil::CsvUtils;

BossManager* BossManager::instance = nullptr;

int BossManager::GetBossIndex() {
  const int level = LocalDataManager::GetLocalData(LocalDataType::Level, 1);
  // Levels 5, 35, 65 and so on, ahead of the scene type.
  if (level % 30 == 5) return 4;
  const auto* row = CsvUtils::GetGameLevel(level);
  return row ? row->sceneType : 0;
}

float BossManager::GetBossProp(E_BossPropType type) {
  // The index counts from 1, rows from 0: index 4 reads row 3.
  const auto* boss = CsvUtils::GetBoss(GetBossIndex() - 1);
  if (!boss) return 0;
  if (type == E_BossPropType::FxTime) return boss->effect;
  const auto i = static_cast<size_t>(type);
  return i < boss->Camera_control.size() ? boss->Camera_control[i] : 0;
}

engine::Vector3 BossManager::GetBossPos(bool isPos) {
  const auto* boss = CsvUtils::GetBoss(GetBossIndex() - 1);
  // Six numbers share the column: 0 to 2 for isPos, else 3 to 5.
  const size_t first = isPos ? 0 : 3;
  if (!boss || boss->Camera_position.size() < first + 3) return engine::Vector3{0, 0, 0};
  return engine::Vector3{boss->Camera_position[first], boss->Camera_position[first + 1],
                         boss->Camera_position[first + 2]};
}
