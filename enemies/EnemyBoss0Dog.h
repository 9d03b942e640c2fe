#pragma once
// The first boss's dog: it fights beside him with a charged ball and a quick gun. Its hit box
// is off while it makes its entrance, so neither shots nor blasts reach it then. Its body
// stays where it fell.

#include "enemies/Enemy.h"

namespace engine {
class BoxCollider;
}

class EnemyBoss0Dog : public Enemy {
 public:
  const char* TypeName() const override { return "EnemyBoss0Dog"; }
  void Init(EnemyData* data) override;
  void ResetEnemy(EnemyData* data) override;
  bool IsAreaHittable() const override;
  void LeaveAction();

  engine::GameObject* ballFx = nullptr;        // charge-up effect, child "BallFx"
  engine::BoxCollider* boxCollider = nullptr;  // its hit box

  static constexpr float kAgentRadius = 0.5f;
};
