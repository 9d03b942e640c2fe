/*
 * Builds the car's agent, missile weapon and effects once, and records where its loose pieces sit
 * so that a burst car can be put together again. Hits pass through two damage stages, and death
 * swaps their effects for the blast, throws the pieces and hides the model after a delay. A reset
 * undoes all of this before the next life.
 */
#include "enemies/EnemyCarWithGun.h"

#include "ai/AIControl.h"
#include "enemies/VehicleParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "fx/AudioManager.h"
#include "player/CarRot.h"
#include "util/HelpUtil.h"
#include "weapons/WeaponBase.h"

using namespace vehicle_parts;

void EnemyCarWithGun::Init(EnemyData* data) {
  Enemy::Init(data);
  agent = gameObject().AddComponent<engine::NavMeshAgent>(kAgentRadius);
  engine::GameObject* gun = HelpUtil::FindHideChildGameObject(&gameObject(), "DaPao");
  gunTs = gun ? &gun->transform() : nullptr;
  carRots.clear();
  gameObject().GetComponentsInChildren(carRots, true);
  weapon = AddWeapon(gameObject(), "WeaponEnemy", E_ProjectileType::Missile, blackBoard->bulletId);
  FxObj = Child(gameObject(), "FX_Death");
  ModelObj = Child(gameObject(), "Che03_PoShui");
  expFxObj = Child(gameObject(), "ExpFx");
  expFxObj1 = Child(gameObject(), "ExpFx1");
  // Recorded at the build, before any burst has moved the pieces; ResetPieces puts them back from
  // these lists.
  RecordPieces(gameObject(), rigidbodys, pos, rot);
}

void EnemyCarWithGun::ResetEnemy(EnemyData* data) {
  Enemy::ResetEnemy(data);
  // A wreck still lying from the last life must not vanish from under the new car.
  CancelInvoke(&EnemyCarWithGun::Hide);
  Show(ModelObj, true);
  Show(FxObj, false);
  ResetPieces(rigidbodys, pos, rot);
  control->SetTransition(StateID::CarGun);
  firstDeath = false;
  secondDeath = false;
  HideFireFx();
}

// The two flags belong to this car and are cleared at each reset, so the stages start afresh in
// every life.
void EnemyCarWithGun::OnHit() { DamageStages(*this, firstDeath, secondDeath, expFxObj, expFxObj1); }

void EnemyCarWithGun::HideFireFx() {
  Show(expFxObj, false);
  Show(expFxObj1, false);
}

void EnemyCarWithGun::ShowDeathFx() {
  HideFireFx();
  ShakeCamera();
  if (AudioManager::Instance) AudioManager::Instance->PlaySound(SoundIds::Game_carbomb);
  BurstPieces(rigidbodys, transform().position(), transform().forward(), world().random());
  Show(FxObj, true);
  // A timed call, not a routine: it still comes once the wreck has gone back to its pool.
  CancelInvoke(&EnemyCarWithGun::Hide);
  // The pending call is cancelled first, so the 2 seconds count from this death.
  Invoke(&EnemyCarWithGun::Hide, kHideDelay);
}

void EnemyCarWithGun::Hide() { Show(ModelObj, false); }
