#pragma once
// The missile car: drives to its firing point and fires missiles from its turning cannon
// until it is destroyed. It smokes, then burns, as it loses health; destroyed, it bursts
// into pieces that are put back together when the car is used again.

#include <vector>

#include "enemies/Enemy.h"

namespace engine {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine
class CarRot;

class EnemyCarWithGun : public Enemy {
 public:
  const char* TypeName() const override { return "EnemyCarWithGun"; }
  void Init(EnemyData* data) override;
  void ResetEnemy(EnemyData* data) override;
  void OnHit() override;
  void ShowDeathFx() override;
  void Hide();
  void HideFireFx();

  engine::Transform* gunTs = nullptr;  // the cannon, turned to the player
  std::vector<CarRot*> carRots;
  engine::GameObject* FxObj = nullptr;     // the blast of the wreck
  engine::GameObject* ModelObj = nullptr;  // the car in one piece
  std::vector<engine::Rigidbody*> rigidbodys;
  std::vector<engine::Vector3> pos;
  std::vector<engine::Quaternion> rot;
  engine::GameObject* expFxObj = nullptr;   // first damage stage
  engine::GameObject* expFxObj1 = nullptr;  // second damage stage
  bool firstDeath = false;
  bool secondDeath = false;

  static constexpr float kAgentRadius = 0.5f;
  static constexpr float kHideDelay = 2.0f;  // the wreck lies this long
};
