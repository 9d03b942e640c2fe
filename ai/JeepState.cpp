/*
 * Runs a jeep gunner as a small cycle inside one FSM state. Entry copies the waits and burst
 * length from the monster and bullet records, then seats him on a jeep that is either his own or
 * the game manager's. Act advances one of three phases per frame: Idle waits, Attack winds up,
 * Fire shoots until the burst time is used up and returns to Idle. The wind-up timer and attack
 * flags live on the blackboard, so isAttackLeave set there during the wind-up sends him back to
 * Idle without a shot.
 */
#include "ai/JeepState.h"

#include "ai/AiTarget.h"
#include "enemies/BlackBoard.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyJeep.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "fx/MyAnimName.h"
#include "level/GameManager.h"
#include "player/JeepCar.h"
#include "tables/CsvUtils.h"
#include "util/HelpUtil.h"
#include "weapons/WeaponBase.h"

using engine::Vector3;

namespace {
const Vector3 kFirstJeepEnemyGun{0, 2.34f, -0.48f};  // the first jeep's gun, raised for a gunner
constexpr float kFirstJeepEnemyGunTilt = 10.0f;

// Upright, facing the flattened direction from `from` to `to` (a jeep does not tip).
void FaceFlat(engine::Transform& t, const Vector3& to) {
  Vector3 d = to - t.position();
  d.y = 0;
  // With the target straight above or below, the flattened direction has no length and gives no
  // heading, so the old rotation stays.
  if (glm::length(d) > 0) t.SetRotation(engine::math::LookRotation(engine::math::Normalized(d)));
}
}  // namespace

JeepState::JeepState(Enemy* owner) : FSMState(owner, owner ? &owner->transform() : nullptr) { stateID = StateID::Jeep; }

void JeepState::DoBeforeEntering() {
  type = E_State::Idle;
  isFirst = true;
  // A reused gunner starts its first wait afresh.
  idleTime = 0;
  // One look point serves both gunner and jeep; as Seat puts the jeep at his position, the two end
  // up with the same heading.
  const Vector3 target = AiTarget::Of(enemy->world()).lookPoint();
  FaceFlat(enemy->transform(), target);
  if (enemy->animator) enemy->animator->Play(MyAnimName::IdelInCar);
  const int monsterId = enemy->blackBoard->monsterId;
  const auto* monster = _Scripts::CsvDataUtil::CsvUtils::GetMonster(monsterId);
  standTime = monster ? monster->standbyTime : 0;
  attackDelta = monster ? monster->readyAttackTime : 0;
  attackParameter = monster ? static_cast<float>(monster->attackTypeParameter) : 0;
  const auto* bullet = _Scripts::CsvDataUtil::CsvUtils::GetBullet(enemy->blackBoard->bulletId);
  shotDelta = bullet ? bullet->interval : 0;
  enemy->blackBoard->attackTime = 0;

  GameManager* gm = GameManager::Instance;
  if (!gm) return;
  // Counts from 1: the monster whose id equals jeepMonsterIndex gets jeep 1, the next id jeep 2.
  const int index = monsterId - HelpUtil::jeepMonsterIndex + 1;
  auto* gunner = dynamic_cast<EnemyJeep*>(enemy);
  if (gm->isJeepLevel) {
    // The level's jeep objects are the player's vehicle here: taking them would pull his jeep,
    // seat and gun mount over to the gunner. The gunner brings a jeep of his own.
    engine::GameObject* jeep = gunner ? gunner->OwnJeep(index) : nullptr;
    if (gunner) gunner->jeepObj = jeep;
    if (!jeep) return;
    Seat(*jeep, target);
    if (engine::Transform* gun = jeep->transform().Find("Pao")) MountEnemyGun(*gun, index);
    return;
  }
  gm->jeepIndex = index;
  gm->SetJeepObj(gm->jeepIndex);
  if (gunner) gunner->jeepObj = gm->jeepObj;
  if (gm->jeepObj) Seat(*gm->jeepObj, target);
  gm->SetFakeGun(true);
}

void JeepState::Seat(engine::GameObject& jeep, const Vector3& target) {
  if (auto* car = jeep.GetComponent<JeepCar>()) car->ResetPos();
  jeep.transform().SetPosition(enemy->transform().position());
  FaceFlat(jeep.transform(), target);
  jeep.SetActive(true);
}

// The displayed gun of an enemy's jeep, placed as the game manager places it for an enemy.
void JeepState::MountEnemyGun(engine::Transform& gun, int index) {
  if (index == 1) {
    gun.SetLocalPosition(kFirstJeepEnemyGun);
    gun.SetLocalRotation(engine::math::Euler(kFirstJeepEnemyGunTilt, 0, 0));
  } else if (index >= 2 && index <= 3) {
    gun.SetLocalPosition(HelpUtil::deepDelta[index - 1]);
    gun.SetLocalRotation(engine::Quaternion{1, 0, 0, 0});
  }
}

void JeepState::SetAttack() {
  enemy->blackBoard->attackTime = 0;
  enemy->blackBoard->isAttack = true;
  // Cleared so that a leave request from an earlier attack cannot cancel this wind-up on its first
  // frame.
  enemy->blackBoard->isAttackLeave = false;
  type = E_State::Attack;
}

void JeepState::SetFire() {
  allfireTime = 0;
  // Starts above the bullet interval, so the first Fire frame shoots: with an interval of 0.2, 10
  // plus the frame time already exceeds it, and the timer then restarts from 0.
  nowfireTime = kFirstShotAtOnce;
  type = E_State::Fire;
}

void JeepState::SetIdle() {
  type = E_State::Idle;
  enemy->blackBoard->isAttack = false;
  idleTime = 0;
}

void JeepState::Act() {
  const float dt = enemy->world().time().deltaTime;
  switch (type) {
    case E_State::Idle: {
      const GameManager* gm = GameManager::Instance;
      if (gm && gm->IsAiIdle()) return;
      idleTime += dt;
      // With a standby time of 1.5 the first wait is 3.5 seconds and the later ones 1.5.
      const float wait = isFirst ? standTime + kFirstWaitExtra : standTime;
      if (idleTime <= wait) return;
      isFirst = false;
      SetAttack();
      return;
    }
    case E_State::Attack:
      enemy->blackBoard->attackTime += dt;
      if (enemy->blackBoard->isAttackLeave) {
        SetIdle();
        return;
      }
      if (enemy->blackBoard->attackTime > attackDelta) SetFire();
      return;
    case E_State::Fire:
      allfireTime += dt;
      nowfireTime += dt;
      // Gives at most one shot per frame and drops the excess time: at an interval of 0.1 and
      // frames of 0.04, shots come every third frame, 0.12 apart.
      if (nowfireTime > shotDelta) {
        nowfireTime = 0;
        if (enemy->weapon) enemy->weapon->Fire(AiTarget::Of(enemy->world()).lookPoint());
      }
      // Tested after the shot, so even a burst length of 0 fires once before the gunner goes idle.
      if (allfireTime > attackParameter) SetIdle();
      return;
  }
}
