#include "enemies/EnemyTypes.h"

#include "enemies/Cover.h"
#include "enemies/EnemyManager.h"
#include "enemies/Explorer.h"
#include "enemies/Wall.h"
#include "engine/resources/ComponentRegistry.h"

void RegisterEnemyTypes() {
  engine::ComponentRegistry::Register<EnemyManager>("EnemyManager");
  engine::ComponentRegistry::Register<Cover>("Cover");
  engine::ComponentRegistry::Register<Explorer>("Explorer");
  engine::ComponentRegistry::Register<Wall>("Wall");
}
