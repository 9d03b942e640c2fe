#pragma once
// A square-AI foot soldier of any infantry kind: one walk to his record's first point when
// the fight starts, then single shots between waits. His attacks end by themselves.

#include "enemies/Enemy.h"

class EnemySquare : public Enemy {
 public:
  const char* TypeName() const override { return "EnemySquare"; }
  void Init(EnemyData* data) override;
  void ResetEnemy(EnemyData* data) override;
  void ResetBullet(int bulletId) override;

  static constexpr float kAgentRadius = 0.1f;
};
