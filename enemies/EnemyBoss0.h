#pragma once
// The first boss, a commando: he alternates bursts of his gun with thrown charges and fire
// bottles (the charge or the bottle shows in his hand while he winds up the throw). His body
// stays where he fell.

#include "enemies/Enemy.h"

class EnemyBoss0 : public Enemy {
 public:
  const char* TypeName() const override { return "EnemyBoss0"; }
  void Init(EnemyData* data) override;
  void ResetEnemy(EnemyData* data) override;
  void LeaveAction();

  // 0 the charge, any other value the fire bottle.
  void ShowObj(int type);
  void HideObj();

  engine::GameObject* bornFxObj = nullptr;   // entrance effect, child "BornFx"
  engine::GameObject* grenadeObj = nullptr;  // the charge in his hand, "zhaYao_mod"
  engine::GameObject* fireObj = nullptr;     // the fire bottle in his hand, "ranShaoPin_mod"

  static constexpr float kAgentRadius = 0.2f;
};
