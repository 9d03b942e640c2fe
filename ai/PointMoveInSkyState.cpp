/*
 * Flies an enemy in a straight line to a random point of its spawn record, moving the transform
 * directly. Entry draws the point and the speed, and each Reason call takes one step before it
 * tests for arrival and hands over to BossIdle.
 */
#include "ai/PointMoveInSkyState.h"

#include "ai/AIControl.h"
#include "ai/InfantryRules.h"
#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "level/EnemyData.h"

PointMoveInSkyState::PointMoveInSkyState(Enemy* owner) : FSMState(owner, owner ? &owner->transform() : nullptr) {
  stateID = StateID::PointMoveInSky;
}

void PointMoveInSkyState::DoBeforeEntering() {
  FSMState::DoBeforeEntering();
  const int count = enemy->enemyData ? static_cast<int>(enemy->enemyData->pointArry.size()) : 0;
  int index = -1;
  if (count > 0) {
    engine::Random& random = enemy->world().random();
    // The tenth draw stands even when it repeats the last point (a single point, say).
    for (int draw = 0; draw < kMaxDraws; ++draw) {
      index = random.Range(0, count);
      // If the last point was 2, a draw of 2 is thrown away and a draw of 0 ends the loop.
      if (index != preRd) break;
    }
  }
  sceneData = infantry::CurrentSceneData();
  // Without a usable point the aim is the enemy's own position, so the first Reason call finds it
  // arrived and it goes to idle.
  if (!infantry::RecordPoint(*enemy, index, infantry::CurrentWave(), aimPoint))
    aimPoint = enemy->transform().position();
  speed = infantry::MoveSpeed(*enemy);
  preRd = index;
}

void PointMoveInSkyState::Reason() {
  UpdatePosition();
  if (engine::math::Distance(enemy->transform().position(), aimPoint) < kArriveDistance)
    enemy->control->fsm->PerformTransition(StateID::BossIdle);
}

void PointMoveInSkyState::UpdatePosition() {
  engine::Transform& t = enemy->transform();
  const engine::Vector3 from = t.position();
  dir = engine::math::Normalized(aimPoint - from);
  t.SetPosition(infantry::StepTowards(from, aimPoint, speed, infantry::FrameTime(*enemy)));
  // Flattened after the step, so the enemy climbs or sinks towards the point but stays upright; a
  // purely vertical move leaves no heading and keeps the old rotation.
  dir.y = 0;
  if (dir != engine::Vector3{0, 0, 0}) t.SetRotation(engine::math::LookRotation(dir, engine::math::kUp));
}
