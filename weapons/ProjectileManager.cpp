#include "weapons/ProjectileManager.h"

void ProjectileManager::Init() {
  // Placeholder until the projectile pools exist: nothing to create yet.
}
