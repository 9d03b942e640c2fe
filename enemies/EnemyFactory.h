#pragma once
// Chooses the enemy class an enemy object gets from its monster row.

namespace engine {
class GameObject;
}
class Enemy;
class EnemyData;

class EnemyFactory {
 public:
  // Adds the enemy class of data's monster to obj; null for a type outside 1 to 12.
  static Enemy* CreateEnemy(EnemyData* data, engine::GameObject* obj);
};
