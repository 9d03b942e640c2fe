#include "level/SupplyManager.h"

void SupplyManager::Init() {
  // Placeholder until the supply slots exist: nothing to reset yet.
}
