#include "level/ModeStateManager.h"

void ModeStateManager::Init() {
  // Placeholder until the game mode exists: the wave flow does not start yet.
}
