#pragma once
// The transport helicopter: flies its soldiers to the drop point, lowers its rope, lets
// them slide down one by one and flies off (its states do the flying). Its rotor spins all
// the time and its rotor wash suits the level's ground (snow or not).

#include "enemies/Enemy.h"

namespace engine {
class GameObject;
}
class Rope;

class EnemyCopter : public Enemy {
 public:
  const char* TypeName() const override { return "EnemyCopter"; }
  void Init(EnemyData* data) override;
  void ResetEnemy(EnemyData* data) override;

  Rope* rope = nullptr;
  engine::GameObject* fxObj0 = nullptr;  // rotor wash
  engine::GameObject* fxObj1 = nullptr;  // rotor wash on snow

  static constexpr int kSnowSceneType = 2;
};
