#pragma once
// The enemy jeep gunner of jeep levels: rides the level's jeep, waits and fires bursts at the
// player. Its jeep smokes, then burns, as it loses health; killed, the jeep bursts (its death
// state sees to that).

#include "enemies/Enemy.h"

namespace engine {
class GameObject;
}

class EnemyJeep : public Enemy {
 public:
  const char* TypeName() const override { return "EnemyJeep"; }
  void Init(EnemyData* data) override;
  void ResetEnemy(EnemyData* data) override;
  void OnHit() override;
  // Hides both damage effects and the gunner.
  void HideFireFx();

  engine::GameObject* expFxObj = nullptr;
  engine::GameObject* expFxObj1 = nullptr;
  engine::GameObject* modelObj = nullptr;
  bool firstDeath = false;
  bool secondDeath = false;
};
