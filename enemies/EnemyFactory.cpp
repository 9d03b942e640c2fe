/*
 * Maps the type in a monster's row, and for some types the record's id, to one enemy component and
 * adds it to the object. Nothing is initialised here: EnemyManager calls Init while filling a
 * pool, or ResetEnemy or SpawnEnemy when handing out an object that has no enemy class yet.
 */
#include "enemies/EnemyFactory.h"

#include "enemies/E_EnemyType.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyBoss0.h"
#include "enemies/EnemyBoss0Dog.h"
#include "enemies/EnemyBoss1.h"
#include "enemies/EnemyBoss2.h"
#include "enemies/EnemyCar.h"
#include "enemies/EnemyCarWithGun.h"
#include "enemies/EnemyCopter.h"
#include "enemies/EnemyCopterWithGun.h"
#include "enemies/EnemyFire.h"
#include "enemies/EnemyJeep.h"
#include "enemies/EnemyRocket.h"
#include "enemies/EnemyRocketNew.h"
#include "enemies/EnemySniper.h"
#include "enemies/EnemySniperNew.h"
#include "enemies/EnemySoldier.h"
#include "enemies/EnemySquare.h"
#include "engine/core/GameObject.h"
#include "level/EnemyData.h"
#include "tables/CsvUtils.h"
#include "util/HelpUtil.h"

// Each type lists the class that serves it (square AI is tested before new AI; the first
// boss's row 1001 is the boss himself, the other rows of his type his dog).
Enemy* EnemyFactory::CreateEnemy(EnemyData* data, engine::GameObject* obj) {
  // Every null return comes before a component is added, so the object is left as it was.
  if (!data || !obj) return nullptr;
  const auto* monster = _Scripts::CsvDataUtil::CsvUtils::GetMonster(data->id);
  if (!monster) return nullptr;
  // The row holds a plain number; one that matches no case ends in default.
  switch (static_cast<E_EnemyType>(monster->type)) {
    case E_EnemyType::Car:
      return obj->AddComponent<EnemyCar>();
    case E_EnemyType::Copter:
      return obj->AddComponent<EnemyCopter>();
    case E_EnemyType::Soldier:
      // The AI tests read the record's id, not the row. A soldier has no new-AI class, so an id
      // that only IsNewAI accepts still gets EnemySoldier.
      if (HelpUtil::IsSquareAI(data->id)) return obj->AddComponent<EnemySquare>();
      return obj->AddComponent<EnemySoldier>();
    case E_EnemyType::Sniper:
      if (HelpUtil::IsSquareAI(data->id)) return obj->AddComponent<EnemySquare>();
      if (HelpUtil::IsNewAI(data->id)) return obj->AddComponent<EnemySniperNew>();
      return obj->AddComponent<EnemySniper>();
    case E_EnemyType::Fire:
      if (HelpUtil::IsSquareAI(data->id)) return obj->AddComponent<EnemySquare>();
      return obj->AddComponent<EnemyFire>();
    case E_EnemyType::Rocket:
      if (HelpUtil::IsSquareAI(data->id)) return obj->AddComponent<EnemySquare>();
      if (HelpUtil::IsNewAI(data->id)) return obj->AddComponent<EnemyRocketNew>();
      return obj->AddComponent<EnemyRocket>();
    case E_EnemyType::Jeep:
      return obj->AddComponent<EnemyJeep>();
    case E_EnemyType::CarWithGun:
      return obj->AddComponent<EnemyCarWithGun>();
    case E_EnemyType::CopterWithGun:
      return obj->AddComponent<EnemyCopterWithGun>();
    case E_EnemyType::Boss0:
      // While a pool is filled the record carries the base row's id, so the pool of base row 1001
      // is built with the boss himself.
      if (data->id == 1001) return obj->AddComponent<EnemyBoss0>();
      return obj->AddComponent<EnemyBoss0Dog>();
    case E_EnemyType::Boss1:
      return obj->AddComponent<EnemyBoss1>();
    case E_EnemyType::Boss2:
      return obj->AddComponent<EnemyBoss2>();
    default:
      // On null, EnemyManager puts an object it was handing out back in its pool and logs an
      // error; while filling a pool it merely skips Init.
      return nullptr;
  }
}
