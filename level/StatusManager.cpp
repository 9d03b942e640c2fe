/*
 * Pays out a win in saved progress: a possible key card, the level's coins and the step to the
 * next level.
 */
#include "level/StatusManager.h"

#include "progress/LocalDataManager.h"
#include "tables/CsvUtils.h"
#include "tables/GlobalCsv.h"

void StatusManager::StatusWin() {
  const int level = LocalDataManager::GetLocalData(LocalDataType::Level, 1);
  const int cards = LocalDataManager::GetLocalData(LocalDataType::CardNum, 0);
  if (_Scripts::CsvDataUtil::GlobalCsv::IsKeyLevel(level) && cards <= 2)
    LocalDataManager::SetLocalData(LocalDataType::CardNum, cards + 1);
  // Looked up by the level just won; without a row the reward is 0 and the saved level still
  // advances.
  const auto* row = _Scripts::CsvDataUtil::CsvUtils::GetGameLevel(level);
  const int reward = row ? row->reward : 0;
  LocalDataManager::SetLocalData(LocalDataType::Money,
                                 LocalDataManager::GetLocalData(LocalDataType::Money, 0) + reward);
  LocalDataManager::SetLocalData(LocalDataType::Level, level + 1);
}
