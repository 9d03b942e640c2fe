#pragma once
// One spawn record of a wave template: which enemy, when, where it heads and which AI rows
// it uses. The records are the template's own; the enemy base rewrites id and the AI rows in
// place with the level-scaled rows when the enemy spawns.

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class FieldReader;
class Transform;
}  // namespace engine

class EnemyData : public engine::Component {
 public:
  const char* TypeName() const override { return "EnemyData"; }

  int id = 0;                                 // Monster row of the enemy
  int time = 0;                               // when it spawns within the wave
  int pointNum = 0;                           // attack point it heads for
  int aiIndex1 = 1;                           // MonsterAI row of a common-AI enemy
  int aiIndex2 = 1;                           // its row after the first kill of the wave
  std::vector<engine::Transform*> pointArry;  // path of moving enemies and vehicles

  static void ReadFields(EnemyData& data, engine::FieldReader& reader);
};
