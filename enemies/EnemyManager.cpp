#include "enemies/EnemyManager.h"

void EnemyManager::Init() {
  // Placeholder until the enemy pools exist: nothing to create yet.
}
