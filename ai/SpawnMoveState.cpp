/*
 * Moves a soldier in a straight line from a transport to his spawn point, then starts NewMove.
 * Starting height decides on entry between running and being lowered, and leaving undoes what
 * entry switched off.
 */
#include "ai/SpawnMoveState.h"

#include "ai/AIControl.h"
#include "ai/InfantryRules.h"
#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "util/HelpUtil.h"

SpawnMoveState::SpawnMoveState(Enemy* owner) : FSMState(owner, owner ? &owner->transform() : nullptr) {
  stateID = StateID::SpawnMove;
}

void SpawnMoveState::DoBeforeEntering() {
  aimPoint = enemy->blackBoard->spawnPoint;
  speed = kSpeed;
  if (enemy->transform().position().y > kFlyHeight) {
    infantry::Play(*enemy, infantry::kFlyIdel);
    isFly = true;
    // The pointer is kept so that DoBeforeLeaving can show the same gun again.
    gunObj = HelpUtil::FindHideChildGameObject(&enemy->gameObject(), "Qiang03");
    if (gunObj) gunObj->SetActive(false);
  } else {
    infantry::Play(*enemy, infantry::kRun);
    isFly = false;
  }
  // Act sets the position itself, so the agent stays off until he leaves this state.
  infantry::SetAgentEnabled(*enemy, false);
}

void SpawnMoveState::Act() {
  UpdatePosition();
  if (engine::math::Distance(enemy->transform().position(), aimPoint) < kArriveDistance)
    enemy->control->fsm->PerformTransition(StateID::NewMove);
}

void SpawnMoveState::UpdatePosition() {
  engine::Transform& t = enemy->transform();
  const engine::Vector3 from = t.position();
  dir = engine::math::Normalized(aimPoint - from);
  t.SetPosition(infantry::StepTowards(from, aimPoint, speed, infantry::FrameTime(*enemy)));
  dir.y = 0;
  // A lowered soldier keeps his rotation; a runner turns along the flattened direction unless it
  // is zero.
  if (!isFly && dir != engine::Vector3{0, 0, 0}) t.SetRotation(engine::math::LookRotation(dir, engine::math::kUp));
}

void SpawnMoveState::DoBeforeLeaving() {
  infantry::SetAgentEnabled(*enemy, true);
  if (isFly && gunObj) gunObj->SetActive(true);
}
