/*
 * Drives a gun car to its firing point, then lets it fight from there. Entry reads the times and
 * calls Move; once the car has arrived, Act alternates between Idle, where the gun tracks the
 * target and the wait runs, and Attack, which ends in one shot. The blackboard's attack flag and
 * clock are kept in step by SetAttack and SetIdle.
 */
#include "ai/CarGunState.h"

#include "ai/AiTarget.h"
#include "ai/TransportRoute.h"
#include "enemies/BlackBoard.h"
#include "enemies/EnemyCarWithGun.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "level/GameManager.h"
#include "player/CarRot.h"
#include "tables/CsvUtils.h"
#include "weapons/WeaponBase.h"

CarGunState::CarGunState(Enemy* owner)
    : FSMState(owner, owner ? &owner->transform() : nullptr), enemyCarWithGun(dynamic_cast<EnemyCarWithGun*>(owner)) {
  stateID = StateID::CarGun;
}

void CarGunState::DoBeforeEntering() {
  FSMState::DoBeforeEntering();
  idleTime = 0;
  const auto* monster = _Scripts::CsvDataUtil::CsvUtils::GetMonster(enemy->blackBoard->monsterId);
  standTime = monster ? monster->standbyTime : 0;
  attackDelta = monster ? monster->readyAttackTime : 0;
  waveNum = transport::CurrentWave();
  // Needs waveNum from the line above, since Move looks up the route point by wave.
  Move(0);
}

void CarGunState::DoBeforeLeaving() {
  if (enemy->agent) enemy->agent->SetSpeed(0);
  SetRot(false);
}

void CarGunState::SetRot(bool flag) {
  if (!enemyCarWithGun) return;
  for (CarRot* wheel : enemyCarWithGun->carRots) wheel->isMove = flag;
}

void CarGunState::Move(int index) {
  SetRot(true);
  type = E_State::Move;
  _index = index;
  noRoute_ = !transport::RoutePoint(*enemy, index, waveNum, aimPoint);
  if (noRoute_) {
    // The error is logged; a car without its firing point fights where it is.
    aimPoint = enemy->transform().position();
    return;
  }
  if (engine::NavMeshAgent* agent = enemy->agent) {
    agent->SetSpeed(kDriveSpeed);
    agent->SetDestination(aimPoint);
  }
}

void CarGunState::SetAttack() {
  enemy->blackBoard->isAttack = true;
  enemy->blackBoard->isAttackLeave = false;
  enemy->blackBoard->attackTime = 0;
  type = E_State::Attack;
}

void CarGunState::SetIdle() {
  enemy->blackBoard->isAttack = false;
  type = E_State::Idle;
  idleTime = 0;
}

void CarGunState::Act() {
  const float dt = enemy->world().time().deltaTime;
  const engine::Vector3 target = AiTarget::Of(enemy->world()).lookPoint();
  switch (type) {
    case E_State::Move:
      // Measured to aimPoint rather than asked of the agent, so a car without an agent can also
      // arrive.
      if (glm::distance(enemy->transform().position(), aimPoint) >= kArriveDistance) return;
      if (enemy->agent) enemy->agent->SetSpeed(0);
      SetRot(false);
      type = E_State::Idle;
      return;
    case E_State::Idle: {
      if (enemyCarWithGun && enemyCarWithGun->gunTs) {
        engine::Transform& gun = *enemyCarWithGun->gunTs;
        const engine::Vector3 to = target - gun.position();
        // A zero offset has no direction to normalise, so the gun then keeps its rotation.
        if (glm::length(to) > 0) gun.SetRotation(engine::math::LookRotation(engine::math::Normalized(to)));
      }
      const GameManager* gm = GameManager::Instance;
      // While the fight is held the gun still tracks the target, but the wait does not run. An
      // attack already begun is not stopped by this.
      if (gm && gm->IsAiIdle()) return;
      idleTime += dt;
      if (idleTime > standTime) SetAttack();
      return;
    }
    case E_State::Attack:
      enemy->blackBoard->attackTime += dt;
      // With standTime at 2 s and attackDelta at 0.5 s the car fires about once every 2.5 s. The
      // shot goes to the look point read this frame, not to where the gun last turned.
      if (enemy->blackBoard->attackTime <= attackDelta) return;
      if (enemy->weapon) enemy->weapon->Fire(target);
      SetIdle();
      return;
  }
}
