#include "enemies/EnemyCar.h"

#include <algorithm>

#include "ai/AIControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "player/CarRot.h"
#include "util/HelpUtil.h"

namespace {
constexpr float kAgentRadius = 1.0f;
constexpr float kDoorOpenPitch = -120.0f;
constexpr float kDoorSwingSeconds = 1.0f;
}  // namespace

void EnemyCar::Init(EnemyData* data) {
  Enemy::Init(data);
  agent = gameObject().AddComponent<engine::NavMeshAgent>(kAgentRadius);
  carRots.clear();
  gameObject().GetComponentsInChildren(carRots, true);
  engine::GameObject* door = HelpUtil::FindHideChildGameObject(&gameObject(), "CheMen");
  doorRoot = door ? &door->transform() : nullptr;
}

void EnemyCar::ResetEnemy(EnemyData* data) {
  Enemy::ResetEnemy(data);
  // A car shot while its door stood open comes back from the pool with it shut.
  if (doorRoot) doorRoot->SetLocalRotation(engine::Quaternion{1, 0, 0, 0});
  control->SetTransition(StateID::CarMove);
}

void EnemyCar::OpenDoor(bool flag) {
  if (!doorRoot) return;
  // A new swing takes over from one still under way, so the door never fights itself.
  if (doorRoutine_) StopCoroutine(doorRoutine_);
  doorRoutine_ = StartCoroutine(SwingDoor(flag));
}

engine::Routine EnemyCar::SwingDoor(bool open) {
  const engine::Quaternion target = open ? engine::math::Euler(kDoorOpenPitch, 0, 0) : engine::Quaternion{1, 0, 0, 0};
  float elapsed = 0;
  while (elapsed < kDoorSwingSeconds) {
    const float dt = world().time().deltaTime;
    elapsed += dt;
    doorRoot->SetLocalRotation(engine::math::Lerp(doorRoot->localRotation(), target, std::min(1.0f, dt * speed)));
    co_await engine::NextFrame();
  }
  doorRoutine_ = 0;
}
