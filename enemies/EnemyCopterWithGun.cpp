/*
 * Sets up the gunship's missile weapon, effects and loose pieces in Init, and ResetEnemy restores
 * them all for each new life before starting the CopterGun state. In between, OnHit advances the
 * damage stages and ShowDeathFx bursts the pieces and leaves Hide to a timer. The piece lists and
 * the two stage flags carry state between these calls.
 */
#include "enemies/EnemyCopterWithGun.h"

#include "ai/AIControl.h"
#include "enemies/VehicleParts.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "fx/AudioManager.h"
#include "level/GameManager.h"
#include "player/CarRot.h"
#include "tables/CsvRecords.h"
#include "util/HelpUtil.h"
#include "weapons/WeaponBase.h"

using namespace vehicle_parts;

void EnemyCopterWithGun::Init(EnemyData* data) {
  Enemy::Init(data);
  weapon = AddWeapon(gameObject(), "WeaponEnemy", E_ProjectileType::Missile, blackBoard->bulletId);
  if (engine::GameObject* rotor = HelpUtil::FindHideChildGameObject(&gameObject(), "FeiJi01_part04"))
    rotor->AddComponent<FlyRot>();
  FxObj = Child(gameObject(), "FX_Death");
  ModelObj = Child(gameObject(), "FeiJi01_PoShui");
  flyAnimator = ModelObj ? ModelObj->GetComponent<engine::Animator>() : nullptr;
  // Fills the three lists that ResetPieces needs on every reuse; BurstPieces later throws the same
  // bodies.
  RecordPieces(gameObject(), rigidbodys, pos, rot);
  fxObj0 = Child(gameObject(), "fx_feijichui");
  fxObj1 = Child(gameObject(), "fx_feijichui_xue");
  expFxObj = Child(gameObject(), "ExpFx");
  expFxObj1 = Child(gameObject(), "ExpFx1");
}

void EnemyCopterWithGun::ResetEnemy(EnemyData* data) {
  Enemy::ResetEnemy(data);
  // A Hide left over from the last death would blank the model in the new life: reused 2 seconds
  // after the blast, the gunship would vanish 1 second in.
  CancelInvoke(&EnemyCopterWithGun::Hide);
  Show(ModelObj, true);
  Show(FxObj, false);
  if (flyAnimator) flyAnimator->Play("idle");
  // The sway of the last life is over: the model flies level again.
  if (ModelObj) ModelObj->transform().SetLocalRotation(engine::Quaternion{1, 0, 0, 0});
  const GameManager* gm = GameManager::Instance;
  const bool snow = gm && gm->data && gm->data->sceneType == kSnowSceneType;
  Show(fxObj1, snow);
  Show(fxObj0, !snow);
  ResetPieces(rigidbodys, pos, rot);
  control->SetTransition(StateID::CopterGun);
  if (AudioManager::Instance) AudioManager::Instance->PlaySound(SoundIds::Game_copterwithgun);
  // Both damage stages may run again in this life.
  firstDeath = false;
  secondDeath = false;
  HideFireFx();
}

void EnemyCopterWithGun::OnHit() {
  // The animator is asked only when DamageStages returns true, so a hit that returns false leaves
  // the current animation alone.
  if (DamageStages(*this, firstDeath, secondDeath, expFxObj, expFxObj1) && flyAnimator) flyAnimator->Play("shake");
}

void EnemyCopterWithGun::HideFireFx() {
  Show(expFxObj, false);
  Show(expFxObj1, false);
}

void EnemyCopterWithGun::ShowDeathFx() {
  HideFireFx();
  // Ends the shake that OnHit may have started.
  if (flyAnimator) flyAnimator->Play("idle");
  if (AudioManager::Instance) AudioManager::Instance->StopSound(SoundIds::Game_copterwithgun);
  ShakeCamera();
  if (AudioManager::Instance) AudioManager::Instance->PlaySound(SoundIds::Game_copterbomb);
  BurstPieces(rigidbodys, transform().position(), transform().forward(), world().random());
  Show(fxObj0, false);
  Show(fxObj1, false);
  Show(FxObj, true);
  // A timed call, not a routine: it still comes once the wreck has gone back to its pool.
  CancelInvoke(&EnemyCopterWithGun::Hide);
  // With any earlier call cancelled, one Hide is pending: deaths shown at 10 and 11 seconds hide
  // the model at 14.
  Invoke(&EnemyCopterWithGun::Hide, kHideDelay);
}

void EnemyCopterWithGun::Hide() { Show(ModelObj, false); }
