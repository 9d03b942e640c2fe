#pragma once
// The gunship: flies to its firing point, turns to face the player and fires missiles until
// it is shot down. It smokes, then burns and sways, as it loses health; shot down, it bursts
// into pieces that are put back together when the gunship is used again.

#include <vector>

#include "enemies/Enemy.h"

namespace engine {
class Animator;
class GameObject;
class Rigidbody;
}  // namespace engine

class EnemyCopterWithGun : public Enemy {
 public:
  const char* TypeName() const override { return "EnemyCopterWithGun"; }
  void Init(EnemyData* data) override;
  void ResetEnemy(EnemyData* data) override;
  void OnHit() override;
  void ShowDeathFx() override;
  void Hide();
  void HideFireFx();

  engine::GameObject* FxObj = nullptr;
  engine::GameObject* ModelObj = nullptr;
  std::vector<engine::Rigidbody*> rigidbodys;
  engine::GameObject* fxObj0 = nullptr;  // rotor wash
  engine::GameObject* fxObj1 = nullptr;  // rotor wash on snow
  std::vector<engine::Vector3> pos;
  std::vector<engine::Quaternion> rot;
  engine::GameObject* expFxObj = nullptr;
  engine::GameObject* expFxObj1 = nullptr;
  engine::Animator* flyAnimator = nullptr;
  bool firstDeath = false;
  bool secondDeath = false;

  static constexpr int kSnowSceneType = 2;
  static constexpr float kHideDelay = 3.0f;  // the wreck's model goes this long after the blast
};
