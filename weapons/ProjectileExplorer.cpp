/*
 * Applies the barrel's blast by walking the enemy list and calling each enemy in reach directly,
 * without any ray or message.
 */
#include "weapons/ProjectileExplorer.h"

#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "engine/core/GameObject.h"
#include "level/GameManager.h"
#include "tables/GlobalCsv.h"

void ProjectileExplorer::ProjectileUpdate() {
  // Set before the early returns, so the blast ends even when there is no manager.
  Timer = 100;
  GameManager* gm = GameManager::Instance;
  if (!gm || !gm->enemyManager) return;
  const float reach = _Scripts::CsvDataUtil::GlobalCsv::Get().explosiveBarrel_range;
  const engine::Vector3 at = transform().position();
  const std::vector<Enemy*>& enemies = gm->enemyManager->enemyList;
  for (size_t i = 0; i < enemies.size(); ++i) {
    Enemy* enemy = enemies[i];
    if (enemy->type == E_EnemyType::Car || enemy->type == E_EnemyType::Copter) continue;
    if (enemy->type == E_EnemyType::Boss0 && !enemy->IsAreaHittable()) continue;
    // An enemy at exactly the reach is spared.
    if (engine::math::Distance(enemy->transform().position(), at) < reach) enemy->OnProjectileHit(this, false);
  }
}
