/*
 * Runs a whole soldier's fight inside one FSM state: a walk to the first point of his spawn
 * record, then idling and single shots in turn. Act does nothing until the game has started, and
 * its first pass after that calls Move, which sets the phase before the switch reads it. SetAttack
 * and SetIdle change the phase together with the blackboard's attack flag.
 */
#include "ai/SquareState.h"

#include "ai/InfantryRules.h"
#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"

SquareState::SquareState(Enemy* owner) : FSMState(owner, owner ? &owner->transform() : nullptr) {
  stateID = StateID::Square;
}

void SquareState::DoBeforeEntering() {
  FSMState::DoBeforeEntering();
  enemy->transform().LookAt(infantry::LookPoint(*enemy));
  idleTime = 0;
  const auto* monster = infantry::MonsterOf(*enemy);
  standTime = monster ? monster->standbyTime : 0;
  attackDelta = monster ? monster->readyAttackTime : 0;
  // Kept from entry, so the walk uses the segment he entered in even if the wave number changes
  // before Act starts it.
  waveNum = infantry::CurrentWave();
  infantry::Play(*enemy, infantry::kIdel);
  moveFlag = false;
}

void SquareState::Act() {
  if (!infantry::IsGameStart()) return;
  // Cleared on each entry, so a reused soldier walks again whatever phase his last life ended in.
  if (!moveFlag) {
    moveFlag = true;
    Move(0);
  }
  BlackBoard& bb = *enemy->blackBoard;
  switch (type) {
    case E_State::Move: {
      // Measured on the ground: the walkable surface the agent stands on may lie a little
      // above or below the point, by more than this short arrival distance.
      const engine::Vector3 at = enemy->transform().position();
      if (engine::math::Distance(engine::Vector3{at.x, 0, at.z}, engine::Vector3{aimPoint.x, 0, aimPoint.z}) >=
          kArriveDistance)
        return;
      // Stops the agent by speed and leaves it enabled; the next Move gives it a speed again
      // through WalkTo.
      if (enemy->agent) enemy->agent->SetSpeed(0);
      type = E_State::Idle;
      infantry::Play(*enemy, infantry::kIdel);
      InitRot();
      return;
    }
    case E_State::Idle:
      LookAtTarget();
      if (infantry::IsAiIdle()) return;
      idleTime += infantry::FrameTime(*enemy);
      if (idleTime > standTime) SetAttack();
      return;
    case E_State::Attack:
      LookAtTarget();
      bb.attackTime += infantry::FrameTime(*enemy);
      // With a standby time of 2 and a ready time of 1, a shot comes a little over every 3
      // seconds, since both limits must be exceeded.
      if (bb.attackTime <= attackDelta) return;
      infantry::Play(*enemy, infantry::kShot);
      infantry::FireAtPlayer(*enemy);
      SetIdle();
      return;
  }
}

void SquareState::Move(int index) {
  type = E_State::Move;
  _index = index;
  infantry::SetAgentEnabled(*enemy, true);
  // Without the point in his record the soldier holds where he stands.
  if (!infantry::RecordPoint(*enemy, index, waveNum, aimPoint)) aimPoint = enemy->transform().position();
  infantry::WalkTo(*enemy, aimPoint, infantry::MoveSpeed(*enemy));
  infantry::CrossFade(*enemy, infantry::kRun, kRunFade);
}

void SquareState::SetAttack() {
  BlackBoard& bb = *enemy->blackBoard;
  bb.isAttack = true;
  bb.isAttackLeave = false;
  // Restarted for each shot; otherwise the time left from the last wind-up would let the next shot
  // go at once.
  bb.attackTime = 0;
  type = E_State::Attack;
}

void SquareState::SetIdle() {
  enemy->blackBoard->isAttack = false;
  type = E_State::Idle;
  idleTime = 0;
}
