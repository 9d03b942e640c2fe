/*
 * Flies a gunship to its firing point and then alternates Idle and Attack, firing once at the end
 * of each wind-up. DoBeforeEntering loads the timings and resets the sway target and isRot before
 * Move(0), which fixes the target point and speed. Act then runs the current phase: UpdatePosition
 * moves the gunship and UpdateRot faces it to the player, with isRot handing the heading from the
 * first to the second. The sway works on the local rotation of ModelObj rather than on the enemy's
 * transform.
 */
#include "ai/CopterGunState.h"

#include <algorithm>

#include "ai/AiTarget.h"
#include "ai/TransportRoute.h"
#include "enemies/BlackBoard.h"
#include "enemies/EnemyCopterWithGun.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "level/GameManager.h"
#include "tables/CsvUtils.h"
#include "weapons/WeaponBase.h"

using engine::Vector3;

namespace {
// An angle read in [0, 360) as a signed one near zero (the sway stays within a few degrees).
float Signed(float degrees) { return degrees >= 270.0f ? degrees - 360.0f : degrees; }
}  // namespace

CopterGunState::CopterGunState(Enemy* owner)
    : FSMState(owner, owner ? &owner->transform() : nullptr), copter(dynamic_cast<EnemyCopterWithGun*>(owner)) {
  stateID = StateID::CopterGun;
}

void CopterGunState::DoBeforeEntering() {
  FSMState::DoBeforeEntering();
  idleTime = 0;
  const auto* monster = _Scripts::CsvDataUtil::CsvUtils::GetMonster(enemy->blackBoard->monsterId);
  standTime = monster ? monster->standbyTime : 0;
  attackDelta = monster ? monster->readyAttackTime : 0;
  waveNum = transport::CurrentWave();
  isRot = false;
  aimRotEul = Vector3{0, kSwayDegrees, 0};
  Move(0);
}

void CopterGunState::Move(int index) {
  type = E_State::Move;
  _index = index;
  // Without its firing point (logged) the gunship fights where it is.
  if (!transport::RoutePoint(*enemy, index, waveNum, aimPoint)) aimPoint = enemy->transform().position();
  const auto* monster = _Scripts::CsvDataUtil::CsvUtils::GetMonster(enemy->blackBoard->monsterId);
  speed = monster ? monster->moveSpeed : 0;
}

void CopterGunState::UpdatePosition() {
  engine::Transform& t = enemy->transform();
  const float dt = enemy->world().time().deltaTime;
  const Vector3 to = aimPoint - t.position();
  const float left = glm::length(to);
  dir = engine::math::Normalized(to);
  // At speed 10 a 0.1 s frame allows a step of 1, but with 0.4 left only 0.4 is taken.
  t.SetPosition(t.position() + dir * std::min(speed * dt, left));
  const Vector3 flat{dir.x, 0, dir.z};
  // Flight straight up or down has no flat direction to face, and once isRot is set UpdateRot owns
  // the heading.
  if (!isRot && glm::length(flat) > 0) t.SetRotation(engine::math::LookRotation(flat));
}

void CopterGunState::UpdateRot() {
  engine::Transform& t = enemy->transform();
  const float dt = enemy->world().time().deltaTime;
  Vector3 to = AiTarget::Of(enemy->world()).lookPoint() - t.position();
  to.y = 0;
  if (glm::length(to) <= 0) return;
  // Blends a share of the way to the player: a 0.02 s frame covers 4 percent. The cap keeps a
  // frame longer than 0.5 s from turning past him.
  t.SetRotation(engine::math::Lerp(t.rotation(), engine::math::LookRotation(engine::math::Normalized(to)),
                                   std::min(1.0f, kTurnRate * dt)));
}

void CopterGunState::UpdateShake() {
  if (!copter || !copter->ModelObj) return;
  engine::Transform& model = copter->ModelObj->transform();
  const float dt = enemy->world().time().deltaTime;
  const Vector3 e = engine::math::EulerAngles(model.localRotation());
  // Every axis is read signed: a model tipped a hair below zero must sway back, not spin round.
  const Vector3 now{Signed(e.x), Signed(e.y), Signed(e.z)};
  // A yaw read as 359 has become -1, so towards a target of 2 the blend covers 3 degrees instead
  // of 357 the other way.
  model.SetLocalRotation(engine::math::Euler(engine::math::Lerp(now, aimRotEul, kSwayRate * dt)));
  // The target flips once the pose is within 0.5 degrees: at yaw 1.6 with target 2 the gap is 0.4,
  // so the next target is -2. The blend slows as it closes in, so waiting for an exact match would
  // stall the sway.
  if (glm::distance(now, aimRotEul) < kSwayTurnBack) aimRotEul.y = -aimRotEul.y;
}

void CopterGunState::SetAttack() {
  enemy->blackBoard->isAttack = true;
  enemy->blackBoard->isAttackLeave = false;
  enemy->blackBoard->attackTime = 0;
  type = E_State::Attack;
}

void CopterGunState::SetIdle() {
  enemy->blackBoard->isAttack = false;
  type = E_State::Idle;
  idleTime = 0;
}

void CopterGunState::Act() {
  const float dt = enemy->world().time().deltaTime;
  const GameManager* gm = GameManager::Instance;
  switch (type) {
    case E_State::Move: {
      UpdatePosition();
      const float d = glm::distance(enemy->transform().position(), aimPoint);
      if (d < kTurnDistance) {
        isRot = true;
        UpdateRot();
      }
      if (d < kArriveDistance) type = E_State::Idle;
      break;
    }
    case E_State::Idle:
      UpdateRot();
      // The wait is held, not restarted: idleTime keeps its value until the AI is active again.
      if (gm && gm->IsAiIdle()) break;
      idleTime += dt;
      if (idleTime > standTime) SetAttack();
      break;
    case E_State::Attack:
      enemy->blackBoard->attackTime += dt;
      if (enemy->blackBoard->attackTime > attackDelta) {
        if (enemy->weapon) enemy->weapon->Fire(AiTarget::Of(enemy->world()).lookPoint());
        SetIdle();
      }
      break;
  }
  if (copter && copter->secondDeath) UpdateShake();
}
