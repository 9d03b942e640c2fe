#pragma once
// The transport car: drives its soldiers to the drop point, opens its side door, lets them
// out one by one and drives off again (its states do the driving). It has wheels that spin
// while it moves and a door that swings open and shut.

#include <vector>

#include "enemies/Enemy.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}
class CarRot;

class EnemyCar : public Enemy {
 public:
  const char* TypeName() const override { return "EnemyCar"; }
  void Init(EnemyData* data) override;
  void ResetEnemy(EnemyData* data) override;
  void OnDisable() override { doorRoutine_ = 0; }  // going back to the pool ends a swing

  // Swings the door open (flag) or shut over one second.
  void OpenDoor(bool flag);

  std::vector<CarRot*> carRots;
  engine::Transform* doorRoot = nullptr;
  float speed = 10.0f;  // door swing rate

 private:
  engine::Routine SwingDoor(bool open);
  engine::RoutineId doorRoutine_ = 0;
};
