#pragma once
// The enemy jeep gunner: rides the level's jeep, waits and fires bursts at the player. Its
// jeep smokes, then burns, as it loses health; killed, the jeep bursts (its death state sees
// to that). On a jeep level the level's jeeps carry the player, so there the gunner rides a
// copy of his jeep of his own and leaves the player's vehicle alone.

#include <array>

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
  // A hidden jeep of number `index` (1 to 3) of this gunner's own, made on first use; null
  // for another number or when the jeep cannot be made.
  engine::GameObject* OwnJeep(int index);
  // The jeep of his own is put away with him, so a later life on a foot level does not show it.
  void OnDisable() override;

  engine::GameObject* jeepObj = nullptr;  // the jeep he sits on this life

  engine::GameObject* expFxObj = nullptr;
  engine::GameObject* expFxObj1 = nullptr;
  engine::GameObject* modelObj = nullptr;
  bool firstDeath = false;
  bool secondDeath = false;

 private:
  std::array<engine::GameObject*, 3> ownJeeps_{};
};
