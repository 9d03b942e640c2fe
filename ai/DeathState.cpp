/*
 * Picks how an enemy falls, by class first and then by type, when the state is entered. The
 * ragdoll classes are tested before the infantry check because each branch returns, so the first
 * match decides. Infantry and bosses go through Level, which also disables the agent, before their
 * animation starts, while a jeep gunner goes to BurstJeep. Act has work only while isFly is set,
 * which happens for a Soldier above kFlyHeight.
 */
#include "ai/DeathState.h"

#include <algorithm>
#include <string>

#include "enemies/BlackBoard.h"
#include "enemies/BossParts.h"
#include "enemies/E_EnemyType.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyJeep.h"
#include "enemies/EnemyRocketNew.h"
#include "enemies/EnemySniperNew.h"
#include "enemies/VehicleParts.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "fx/AudioManager.h"
#include "level/GameManager.h"
#include "player/JeepCar.h"

DeathState::DeathState(Enemy* owner) : FSMState(owner, owner ? &owner->transform() : nullptr) {
  stateID = StateID::Death;
}

void DeathState::Level() {
  engine::Transform& t = enemy->transform();
  const engine::Vector3 e = engine::math::EulerAngles(t.localRotation());
  // Only the x angle is cleared: (20, 90, 0) becomes (0, 90, 0), so the heading survives.
  t.SetLocalRotation(engine::math::Euler(0, e.y, e.z));
  if (enemy->agent) enemy->agent->SetEnabled(false);
}

void DeathState::DoBeforeEntering() {
  // Cleared before the early returns below, so a value from a previous entry cannot carry over.
  isFly = false;
  // The stand-still snipers and rocket men fall as ragdolls in their place.
  if (auto* sniper = dynamic_cast<EnemySniperNew*>(enemy)) {
    sniper->SetRogdoll();
    return;
  }
  if (auto* rocket = dynamic_cast<EnemyRocketNew*>(enemy)) {
    rocket->SetRogdoll();
    return;
  }
  const E_EnemyType type = enemy->type;
  if (IsInfantryType(static_cast<int>(type))) {
    if (type == E_EnemyType::Soldier && enemy->transform().position().y > kFlyHeight) isFly = true;
    Level();
    if (!enemy->animator) return;
    const int index = enemy->blackBoard ? enemy->blackBoard->deathIndex : 0;
    // Indices 2 to 4 draw a fall at random; the others, and an enemy without a blackBoard, use
    // die01.
    if (index == 2 || index == 3 || index == 4)
      enemy->animator->Play("die0" + std::to_string(enemy->world().random().Range(1, 4)));
    else
      enemy->animator->Play("die01");
    return;
  }
  if (type == E_EnemyType::Jeep) {
    BurstJeep();
    return;
  }
  if (type == E_EnemyType::Boss0 || type == E_EnemyType::Boss1 || type == E_EnemyType::Boss2) {
    boss_parts::SetHitBoxes(*enemy, false);  // the body stays; the shots pass it
    Level();
    if (enemy->animator) enemy->animator->Play("die");
  }
}

void DeathState::BurstJeep() {
  auto* gunner = dynamic_cast<EnemyJeep*>(enemy);
  if (gunner) gunner->HideFireFx();
  GameManager* gm = GameManager::Instance;
  // The jeep he sat on: the level's, or on a jeep level one of his own.
  engine::GameObject* jeep = gunner && gunner->jeepObj ? gunner->jeepObj : (gm ? gm->jeepObj : nullptr);
  // On a jeep level the shared jeep is spared and only a gunner's own jeep bursts.
  if (jeep && !(gm && gm->isJeepLevel && jeep == gm->jeepObj)) {
    JeepCar* car = jeep->GetComponent<JeepCar>();
    if (!car) car = jeep->AddComponent<JeepCar>();
    car->StartBoom();
  }
  vehicle_parts::ShakeCamera();
  if (AudioManager::Instance) AudioManager::Instance->PlaySound(SoundIds::Game_carbomb);
}

void DeathState::Act() {
  if (!isFly) return;
  engine::Transform& t = enemy->transform();
  const engine::Vector3 p = t.position();
  const float dt = enemy->world().time().deltaTime;
  // Each frame removes a share of the height: from 2 units, a 0.02 s frame takes a tenth and
  // leaves 1.8. The cap stops a long frame from going below 0.
  t.SetPosition(engine::math::Lerp(p, engine::Vector3{p.x, 0, p.z}, std::min(1.0f, kSinkRate * dt)));
}
