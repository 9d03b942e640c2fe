/*
 * Picks a standing clip on entry, then counts frame time up to standbyTime and moves to the attack
 * state that fits the monster id. The count starts again from zero at each entry.
 */
#include "ai/BossIdleState.h"

#include "ai/AIControl.h"
#include "ai/InfantryRules.h"
#include "enemies/BossParts.h"
#include "enemies/EnemyBoss2.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

BossIdleState::BossIdleState(Enemy* owner) : FSMState(owner, owner ? &owner->transform() : nullptr) {
  stateID = StateID::BossIdle;
}

void BossIdleState::DoBeforeEntering() {
  FSMState::DoBeforeEntering();
  idleTime = 0;
  const auto* monster = infantry::MonsterOf(*enemy);
  standbyTime = monster ? monster->standbyTime : 0;
  const int id = enemy->blackBoard->monsterId;
  if (auto* boss2 = dynamic_cast<EnemyBoss2*>(enemy)) {
    infantry::Play(*enemy, boss2->isSecondStep ? "idle02" : "idle01");
  } else if (id == boss_parts::kBoss0Id) {
    if (enemy->world().random().Range(0, 2) == 0) {
      infantry::Play(*enemy, "stand02");
      // This clip replaces the table's wait with its own 3.5 s; the other choice keeps the time
      // from the monster row.
      standbyTime = kStand02Seconds;
    } else {
      infantry::Play(*enemy, "tiaoxin");
    }
  } else if (id == boss_parts::kDogId) {
    infantry::Play(*enemy, "stand02");
  } else {
    infantry::Play(*enemy, "stand");
  }
}

void BossIdleState::Act() {
  LookAtTarget();
  // Comes after the turn, so a held boss goes on facing the player while its wait stands still.
  if (infantry::IsAiIdle()) return;
  idleTime += infantry::FrameTime(*enemy);
  if (idleTime <= standbyTime) return;
  const int id = enemy->blackBoard->monsterId;
  // The dog shares the first boss's attack state. Ids that match none of the three named ones go
  // on to Boss2.
  if (id == boss_parts::kBoss0Id || id == boss_parts::kDogId)
    enemy->control->SetTransition(StateID::Boss0);
  else if (id == boss_parts::kBoss1Id)
    enemy->control->SetTransition(StateID::Boss1);
  else
    enemy->control->SetTransition(StateID::Boss2);
}
