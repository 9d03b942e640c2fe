/*
 * Binds name strings to component classes in the ComponentRegistry, so that a component can be
 * created by code that holds only its name. RegisterEnemyTypes must therefore run before the first
 * lookup of one of these names.
 */
#include "enemies/EnemyTypes.h"

#include "enemies/BossManager.h"
#include "enemies/BumpEnter.h"
#include "enemies/Cover.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyBullet.h"
#include "enemies/EnemyCar.h"
#include "enemies/EnemyCopter.h"
#include "enemies/EnemyFire.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemyRocket.h"
#include "enemies/EnemyRocketNew.h"
#include "enemies/EnemySniper.h"
#include "enemies/EnemySniperNew.h"
#include "enemies/EnemySoldier.h"
#include "enemies/EnemySquare.h"
#include "enemies/Explorer.h"
#include "enemies/Wall.h"
#include "engine/resources/ComponentRegistry.h"

void RegisterEnemyTypes() {
  // The string is the lookup key. Changing it breaks data that still uses the old name, while
  // renaming only the class does not.
  engine::ComponentRegistry::Register<EnemyManager>("EnemyManager");
  engine::ComponentRegistry::Register<BossManager>("BossManager");
  engine::ComponentRegistry::Register<Enemy>("Enemy");
  engine::ComponentRegistry::Register<EnemyCar>("EnemyCar");
  engine::ComponentRegistry::Register<EnemyCopter>("EnemyCopter");
  engine::ComponentRegistry::Register<EnemySoldier>("EnemySoldier");
  engine::ComponentRegistry::Register<EnemyFire>("EnemyFire");
  engine::ComponentRegistry::Register<EnemyRocket>("EnemyRocket");
  engine::ComponentRegistry::Register<EnemySniper>("EnemySniper");
  engine::ComponentRegistry::Register<EnemySniperNew>("EnemySniperNew");
  engine::ComponentRegistry::Register<EnemyRocketNew>("EnemyRocketNew");
  engine::ComponentRegistry::Register<EnemySquare>("EnemySquare");
  engine::ComponentRegistry::Register<EnemyBullet>("EnemyBullet");
  // BumpEnter and Cover also hand the registry a ReadFields function; the other types here
  // register with a name alone.
  engine::ComponentRegistry::Register<BumpEnter>("BumpEnter", &BumpEnter::ReadFields);
  engine::ComponentRegistry::Register<Cover>("Cover", &Cover::ReadFields);
  engine::ComponentRegistry::Register<Explorer>("Explorer");
  engine::ComponentRegistry::Register<Wall>("Wall");
}
