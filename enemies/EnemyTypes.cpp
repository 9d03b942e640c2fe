#include "enemies/EnemyTypes.h"

#include "enemies/BossManager.h"
#include "enemies/BumpEnter.h"
#include "enemies/Cover.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyCar.h"
#include "enemies/EnemyCopter.h"
#include "enemies/EnemyManager.h"
#include "enemies/Explorer.h"
#include "enemies/Wall.h"
#include "engine/resources/ComponentRegistry.h"

void RegisterEnemyTypes() {
  engine::ComponentRegistry::Register<EnemyManager>("EnemyManager");
  engine::ComponentRegistry::Register<BossManager>("BossManager");
  engine::ComponentRegistry::Register<Enemy>("Enemy");
  engine::ComponentRegistry::Register<EnemyCar>("EnemyCar");
  engine::ComponentRegistry::Register<EnemyCopter>("EnemyCopter");
  engine::ComponentRegistry::Register<BumpEnter>("BumpEnter", &BumpEnter::ReadFields);
  engine::ComponentRegistry::Register<Cover>("Cover", &Cover::ReadFields);
  engine::ComponentRegistry::Register<Explorer>("Explorer");
  engine::ComponentRegistry::Register<Wall>("Wall");
}
