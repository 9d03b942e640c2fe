#include "ai/JeepState.h"

#include "ai/AiTarget.h"
#include "enemies/BlackBoard.h"
#include "enemies/Enemy.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "fx/MyAnimName.h"
#include "level/GameManager.h"
#include "tables/CsvUtils.h"
#include "util/HelpUtil.h"
#include "weapons/WeaponBase.h"

using engine::Vector3;

namespace {
// Upright, facing the flattened direction from `from` to `to` (a jeep does not tip).
void FaceFlat(engine::Transform& t, const Vector3& to) {
  Vector3 d = to - t.position();
  d.y = 0;
  if (glm::length(d) > 0) t.SetRotation(engine::math::LookRotation(engine::math::Normalized(d)));
}
}  // namespace

JeepState::JeepState(Enemy* owner) : FSMState(owner, owner ? &owner->transform() : nullptr) { stateID = StateID::Jeep; }

void JeepState::DoBeforeEntering() {
  type = E_State::Idle;
  isFirst = true;
  // A reused gunner starts its first wait afresh.
  idleTime = 0;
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
  gm->jeepIndex = monsterId - HelpUtil::jeepMonsterIndex + 1;
  gm->SetJeepObj(gm->jeepIndex);
  if (engine::GameObject* jeep = gm->jeepObj) {
    jeep->transform().SetPosition(enemy->transform().position());
    FaceFlat(jeep->transform(), target);
    jeep->SetActive(true);
  }
  gm->SetFakeGun(true);
}

void JeepState::SetAttack() {
  enemy->blackBoard->attackTime = 0;
  enemy->blackBoard->isAttack = true;
  enemy->blackBoard->isAttackLeave = false;
  type = E_State::Attack;
}

void JeepState::SetFire() {
  allfireTime = 0;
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
      if (nowfireTime > shotDelta) {
        nowfireTime = 0;
        if (enemy->weapon) enemy->weapon->Fire(AiTarget::Of(enemy->world()).lookPoint());
      }
      if (allfireTime > attackParameter) SetIdle();
      return;
  }
}
