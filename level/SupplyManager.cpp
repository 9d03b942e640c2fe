#include "level/SupplyManager.h"

#include "progress/LocalDataManager.h"

void SupplyManager::Init() {
  gunArry = {LocalDataManager::GetLocalData(LocalDataType::GunId, 0), -1, -1, -1};
  bulletNum.fill(0);
  gunTime.fill(0);
}
